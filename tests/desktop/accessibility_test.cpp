// What assistive technology sees of the window: the role, name and description of every control, the buttons'
// accelerators, the radio items' checks, the labels' text with a notice whenever it changes, and the error box.
#include <algorithm>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleBridgePlugin>
#include <QAccessibleInterface>
#include <QMessageBox>
#include <QTimer>
#include <QtPlugin>

#include "tests/ui/formfixture.h"

// Qt keeps the bridges its plugins make to the end of the program and never frees them; LeakSanitizer is told
// about that one allocation of this program's own plugin.
extern "C" const char* __lsan_default_suppressions() { return "leak:NoticeRecorderPlugin::create\n"; }

namespace uitest {
namespace {

// Every notice the program sends to assistive technology: which object, and what changed.
std::vector<std::pair<const QObject*, QAccessible::Event>> notices;

// A bridge is what carries the notices to a screen reader (on Linux, AT-SPI). Qt hands every notice to the
// installed bridges whether or not a screen reader listens, so this one, built into the test program, sees exactly
// what a screen reader would be sent.
class NoticeRecorder : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override
    {
        notices.emplace_back(event->object(), event->type());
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

// The roles a screen reader expects (over AT-SPI: frame, image, panel, radio button, push button, label); buttons
// and radio items named by their captions without the "&"; the labels by what they count and what they show, the
// two 点 told apart.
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
        {Image(), QAccessible::Graphic, "盤面",
         "マークの並ぶ盤。押すと同じマークのかたまりを選び、ダブルクリックでそのかたまりを取る"},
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
