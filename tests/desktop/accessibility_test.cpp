// What assistive technology sees of the window: the role, name and description of every control, the buttons'
// accelerators, the radio items' checks, the labels' text with a notice whenever it changes, the board's table of
// cells with their names, states, press action and notices, and the error box.
#include <algorithm>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleBridgePlugin>
#include <QAccessibleInterface>
#include <QMessageBox>
#include <QTimer>
#include <QtPlugin>

#include "platform/accessibility.h"
#include "tests/ui/formfixture.h"

// Qt keeps the bridges its plugins make to the end of the program and never frees them; LeakSanitizer is told
// about that one allocation of this program's own plugin.
extern "C" const char* __lsan_default_suppressions() { return "leak:NoticeRecorderPlugin::create\n"; }

namespace uitest {
namespace {

// Every notice the program sends to assistive technology: which object, and what changed. A board's cell has no
// QObject: its notices are kept by its object for assistive technology.
std::vector<std::pair<const QObject*, QAccessible::Event>> notices;
std::vector<std::pair<const QAccessibleInterface*, QAccessible::Event>> cellNotices;

// A bridge is what carries the notices to a screen reader (on Linux, AT-SPI). Qt hands every notice to the
// installed bridges whether or not a screen reader listens, so this one, built into the test program, sees exactly
// what a screen reader would be sent.
class NoticeRecorder : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override
    {
        if (event->object())
            notices.emplace_back(event->object(), event->type());
        else
            cellNotices.emplace_back(event->accessibleInterface(), event->type());
    }
};

}  // namespace

class NoticeRecorderPlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QAccessibleBridgeFactoryInterface" FILE "noticerecorder.json")

public:
    QAccessibleBridge* create(const QString&) override { return new NoticeRecorder; }
};

namespace {

QAccessibleInterface* Accessible(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(face, nullptr) << object->objectName().toStdString();
    return face;
}

QString NameOf(QObject* object)
{
    QAccessibleInterface* face = Accessible(object);
    return face ? face->text(QAccessible::Name) : QString();
}

int NameChangesOf(const QObject* object)
{
    return static_cast<int>(std::count_if(notices.begin(), notices.end(), [&](const auto& notice) {
        return notice.first == object && notice.second == QAccessible::NameChanged;
    }));
}

QString TextOf(QObject* object)
{
    QAccessibleTextInterface* text = Accessible(object)->textInterface();
    return text ? text->text(0, text->characterCount()) : QString("(no text)");
}

using AccessibilityTest = FormTest;

// The roles a screen reader expects (over AT-SPI: frame, table, panel, radio button, push button, label); buttons
// and radio items named by their captions without the "&"; the labels by what they count and what they show, the
// two 点 told apart; the board described as its design has it.
TEST_F(AccessibilityTest, EveryControlHasItsRoleNameAndDescription)
{
    struct Row {
        QWidget* control;
        QAccessible::Role role;
        QString name;
        QString description;
    };
    const Row table[] = {
        {Window(), QAccessible::Window, "ゲーム　プリムサ", ""},
        {Image(), QAccessible::Table, "盤面", QString::fromStdString(form->Image->AccessibleDescription())},
        {WidgetOf(form->PanelMain), QAccessible::Grouping, "操作パネル", ""},
        {Group(form->RadioGroupSize), QAccessible::Grouping, "サイズ", ""},
        {Group(form->RadioGroupSize)->Item(0), QAccessible::RadioButton, "大", ""},
        {Group(form->RadioGroupSize)->Item(2), QAccessible::RadioButton, "小", ""},
        {Group(form->RadioGroupMark), QAccessible::Grouping, "マーク数", ""},
        {Group(form->RadioGroupMark)->Item(1), QAccessible::RadioButton, "４", ""},
        {Group(form->RadioGroupIkko), QAccessible::Grouping, "１つだけ", ""},
        {Group(form->RadioGroupIkko)->Item(1), QAccessible::RadioButton, "取れない", ""},
        {Button(form->ButtonBegin), QAccessible::Button, "開始　B", ""},
        {Button(form->ButtonPick), QAccessible::Button, "取る P", ""},
        {Button(form->ButtonClose), QAccessible::Button, "終了 X", ""},
        {Label(form->LabelCount), QAccessible::StaticText, "選んだかたまりの個数 個", ""},
        {Label(form->LabelTen), QAccessible::StaticText, "選んだかたまりを取ると入る点 点", ""},
        {Label(form->LabelTotal), QAccessible::StaticText, "合計点 点", ""},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.control->objectName().toStdString());
        QAccessibleInterface* face = Accessible(row.control);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), row.role);
        EXPECT_EQ(face->text(QAccessible::Name).toStdString(), row.name.toStdString());
        EXPECT_EQ(face->text(QAccessible::Description).toStdString(), row.description.toStdString());
    }

    // Nothing in the window is left without a name, whatever the table above forgets.
    for (QWidget* control : Window()->findChildren<QWidget*>())
        EXPECT_FALSE(NameOf(control).isEmpty()) << control->metaObject()->className() << " "
                                                << control->objectName().toStdString();
}

// Each button's press action is bound to Alt and its accelerator letter, the keys that press it; a radio item
// has no key of its own.
TEST_F(AccessibilityTest, ButtonsPressOnTheirAccelerators)
{
    const std::pair<QWidget*, QString> table[] = {
        {Button(form->ButtonBegin), "Alt+B"},
        {Button(form->ButtonPick), "Alt+P"},
        {Button(form->ButtonClose), "Alt+X"},
        {Group(form->RadioGroupIkko)->Item(0), ""},
    };
    for (const auto& [control, keys] : table) {
        SCOPED_TRACE(control->objectName().toStdString() + " " + NameOf(control).toStdString());
        QAccessibleActionInterface* actions = Accessible(control)->actionInterface();
        ASSERT_NE(actions, nullptr);
        const QString click = actions->actionNames().value(0);
        EXPECT_EQ(actions->keyBindingsForAction(click).join(' ').toStdString(), keys.toStdString());
        EXPECT_EQ(Accessible(control)->text(QAccessible::Accelerator).toStdString(), keys.toStdString());
    }
}

// A radio item reads its check; its action checks it as a click does, and the form knows: the next game takes
// lone cells.
TEST_F(AccessibilityTest, RadioItemsReadAndTakeTheirCheck)
{
    plat::qt::RadioGroup* group = Group(form->RadioGroupIkko);
    const auto checked = [&](int index) { return Accessible(group->Item(index))->state().checked; };
    EXPECT_FALSE(checked(0));
    EXPECT_TRUE(checked(1));

    QAccessibleActionInterface* actions = Accessible(group->Item(0))->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->RadioGroupIkko->ItemIndex() == 0; }));
    EXPECT_TRUE(checked(0));
    EXPECT_FALSE(checked(1));
}

// A label announces each change of its caption once, as a change of its name; its text is the caption alone.
TEST_F(AccessibilityTest, LabelsReadTheirCurrentCaptionAndAnnounceEveryChange)
{
    LoadBoard({"3", "1112"});
    notices.clear();

    PressCell(5, Bottom);
    plat::qt::Label* count = Label(form->LabelCount);
    plat::qt::Label* price = Label(form->LabelTen);
    plat::qt::Label* total = Label(form->LabelTotal);
    EXPECT_EQ(NameOf(count), "選んだかたまりの個数 3個");
    EXPECT_EQ(TextOf(count), "3個");
    EXPECT_EQ(NameOf(price), "選んだかたまりを取ると入る点 4点");
    EXPECT_EQ(TextOf(price), "4点");
    EXPECT_EQ(NameChangesOf(count), 1);
    EXPECT_EQ(NameChangesOf(price), 1);
    EXPECT_EQ(NameChangesOf(total), 0);

    // A press on the selected group changes nothing and announces nothing.
    PressCell(4, Bottom);
    EXPECT_EQ(NameChangesOf(count), 1);
    EXPECT_EQ(NameChangesOf(price), 1);

    Type(Qt::Key_P);
    EXPECT_EQ(NameOf(total), "合計点 4点");
    EXPECT_EQ(TextOf(total), "4点");
    EXPECT_EQ(NameChangesOf(total), 1);

    // The same caption again changes nothing and announces nothing.
    Type(Qt::Key_B);
    Type(Qt::Key_B);
    EXPECT_EQ(NameOf(total), "合計点 0点");
    EXPECT_EQ(NameChangesOf(total), 2);
    EXPECT_EQ(NameChangesOf(count), 1);
}

// The board's table: as many rows and columns as the grid, each cell one object however it is reached (by row and
// column, by index, by a point on the screen), named and placed as the platform says, over its cell on the screen.
TEST_F(AccessibilityTest, TheBoardIsATableOfCellsMadeOnce)
{
    QAccessibleInterface* board = Accessible(Image());
    ASSERT_NE(board, nullptr);
    QAccessibleTableInterface* table = board->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), RectHeight);
    EXPECT_EQ(table->columnCount(), RectWidth);
    EXPECT_EQ(board->childCount(), RectWidth * RectHeight);
    EXPECT_TRUE(board->state().focusable);

    const plat::TCellPlace places[] = {{0, 0}, {RectWidth - 1, RectHeight - 1}, {5, 7}};
    for (const plat::TCellPlace place : places) {
        SCOPED_TRACE(std::to_string(place.Column) + "," + std::to_string(place.Row));
        QAccessibleInterface* cell = table->cellAt(place.Row, place.Column);
        ASSERT_NE(cell, nullptr);
        const int index = place.Row * RectWidth + place.Column;
        EXPECT_EQ(board->child(index), cell);
        EXPECT_EQ(table->cellAt(place.Row, place.Column), cell);
        EXPECT_EQ(board->indexOfChild(cell), index);
        EXPECT_EQ(cell->parent(), board);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        const plat::TAccessibleCellFace face = plat::AccessibleCellFace(*form->Image, place);
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), face.Name);
        EXPECT_EQ(cell->text(QAccessible::Description).toStdString(), plat::SpokenPlace(place));
        ASSERT_NE(cell->tableCellInterface(), nullptr);
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), place.Row);
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), place.Column);
        EXPECT_EQ(cell->tableCellInterface()->table(), board);
        const QPoint centre = CellCentre(Left + place.Column, Bottom - RectHeight + 1 + place.Row);
        EXPECT_EQ(cell->rect(), QRect(Image()->mapToGlobal(centre - QPoint(game::CellWidth / 2, game::CellHeight / 2)),
                                      QSize(game::CellWidth, game::CellHeight)));
        EXPECT_EQ(board->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        const QAccessible::State state = cell->state();
        EXPECT_TRUE(state.selectable && state.focusable);
        EXPECT_FALSE(state.selected || state.focused);
    }
    EXPECT_EQ(table->cellAt(RectHeight, 0), nullptr);
    EXPECT_EQ(table->cellAt(0, RectWidth), nullptr);
}

// A screen reader's press on a cell returns at once and presses the cell once the call is over, as a click does:
// its group is selected, and only the cells that changed tell assistive technology of their new names and states.
TEST_F(AccessibilityTest, ACellsPressActionSelectsItsGroupAfterTheCall)
{
    LoadBoard({"3", "1112"});
    form->Image->GridChanged();
    QAccessibleInterface* board = Accessible(Image());
    for (int i = 0; i < board->childCount(); ++i)  // every cell's object made, as a screen reader's review does
        ASSERT_NE(board->child(i), nullptr);
    cellNotices.clear();

    QAccessibleInterface* cell = board->tableInterface()->cellAt(RectHeight - 1, 1);
    QAccessibleActionInterface* actions = cell->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_EQ(actions->localizedActionName(QAccessibleActionInterface::pressAction()).toStdString(),
              plat::CellActionName);
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Game().Selection.SelCount, 0) << "the game ran inside the screen reader's call";
    QCoreApplication::processEvents();
    EXPECT_EQ(Game().Selection.SelCount, 3);

    EXPECT_TRUE(cell->state().selected);
    EXPECT_TRUE(cell->tableCellInterface()->isSelected());
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(),
              plat::AccessibleCellFace(*form->Image, {1, RectHeight - 1}).Name);
    EXPECT_EQ(board->tableInterface()->selectedCellCount(), 3);
    std::vector<std::pair<const QAccessibleInterface*, QAccessible::Event>> expected;
    for (int column = 0; column < 3; ++column) {
        QAccessibleInterface* selected = board->tableInterface()->cellAt(RectHeight - 1, column);
        expected.emplace_back(selected, QAccessible::NameChanged);
        expected.emplace_back(selected, QAccessible::StateChanged);
    }
    EXPECT_EQ(cellNotices, expected);
}

// While the board has the focus (F6), the cursor's cell is the focused one, told as the focus each time the cursor
// moves; without it, no cell is.
TEST_F(AccessibilityTest, TheCursorsCellHasTheFocusWhileTheBoardHasIt)
{
    QAccessibleInterface* board = Accessible(Image());
    QAccessibleTableInterface* table = board->tableInterface();
    const auto focusedCells = [&] {
        std::vector<QAccessibleInterface*> focused;
        for (int i = 0; i < board->childCount(); ++i)
            if (board->child(i)->state().focused)
                focused.push_back(board->child(i));
        return focused;
    };
    EXPECT_TRUE(focusedCells().empty());

    cellNotices.clear();
    Type(Qt::Key_F6);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Image()->hasFocus());
    const plat::TCellPlace first = form->Image->Cursor();
    QAccessibleInterface* cell = table->cellAt(first.Row, first.Column);
    EXPECT_EQ(focusedCells(), std::vector{cell});
    EXPECT_EQ(board->focusChild(), cell);
    EXPECT_EQ(cellNotices, (std::vector<std::pair<const QAccessibleInterface*, QAccessible::Event>>{
                               {cell, QAccessible::Focus}}));

    cellNotices.clear();
    Type(Qt::Key_Right);
    QAccessibleInterface* next = table->cellAt(first.Row, first.Column + 1);
    EXPECT_EQ(focusedCells(), std::vector{next});
    EXPECT_EQ(cellNotices, (std::vector<std::pair<const QAccessibleInterface*, QAccessible::Event>>{
                               {next, QAccessible::Focus}}));

    Type(Qt::Key_F6);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Image()->hasFocus());
    EXPECT_TRUE(focusedCells().empty());
}

// A deal of another size makes every cell new: the old objects go, the table says its model was reset, and the
// new rows and columns are the new grid's.
TEST_F(AccessibilityTest, ADealOfAnotherSizeMakesTheCellsAfresh)
{
    QAccessibleInterface* board = Accessible(Image());
    const QAccessible::Id old = QAccessible::uniqueId(board->tableInterface()->cellAt(0, 0));
    notices.clear();

    ClickItem(form->RadioGroupSize, 2);
    ClickButton(form->ButtonBegin);
    const plat::TGridShape& shape = form->Image->GridShape();
    ASSERT_LT(shape.Columns, RectWidth);
    EXPECT_EQ(board->tableInterface()->columnCount(), shape.Columns);
    EXPECT_EQ(board->tableInterface()->rowCount(), shape.Rows);
    EXPECT_EQ(board->childCount(), shape.Columns * shape.Rows);
    EXPECT_EQ(QAccessible::accessibleInterface(old), nullptr);
    EXPECT_NE(board->tableInterface()->cellAt(0, 0), nullptr);
    EXPECT_EQ(std::count(notices.begin(), notices.end(),
                         std::pair<const QObject*, QAccessible::Event>(Image(), QAccessible::TableModelChanged)),
              1);
}

// The error box is an alert named by the program and described by its message. The run-time error comes from a
// mark on the grid's empty outer ring, which lets the flood fill step off the grid.
TEST_F(AccessibilityTest, TheErrorBoxIsAnAlertDescribedByItsMessage)
{
    plat::TApplication::SetErrorReport(&plat::qt::Application::ShowErrorBox);
    Game().Board(0, 5) = 1;
    QAccessible::Role role = QAccessible::NoRole;
    QString name, description;
    // The box runs its own event loop; read it and close it from there.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAccessibleInterface* face = Accessible(box);
        role = face->role();
        name = face->text(QAccessible::Name);
        description = face->text(QAccessible::Description);
        box->accept();
    });
    PressCell(0, 5);
    EXPECT_EQ(role, QAccessible::AlertMessage);
    EXPECT_EQ(name, "plimsa_desktop_tests");
    EXPECT_EQ(description, "範囲チェックエラー.");
}

}  // namespace
}  // namespace uitest

Q_IMPORT_PLUGIN(NoticeRecorderPlugin)

#include "accessibility_test.moc"
