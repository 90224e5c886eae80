// What assistive technology sees of the window: a name for every control, taken from its caption, the labels'
// current text with a notice whenever it changes, and a name and description for the board.
#include <algorithm>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleBridgePlugin>
#include <QAccessibleInterface>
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

using AccessibilityTest = FormTest;

TEST_F(AccessibilityTest, EveryControlIsNamedByItsCaptionWithoutTheAmpersand)
{
    // NoRole: whatever Qt gives a plain widget.
    struct Row {
        QWidget* control;
        QString name;
        QAccessible::Role role;
    };
    const Row table[] = {
        {Window(), "ゲーム　プリムサ", QAccessible::NoRole},
        {Image(), "盤面", QAccessible::NoRole},
        {WidgetOf(form->PanelMain), "操作パネル", QAccessible::NoRole},
        {Group(form->RadioGroupSize), "サイズ", QAccessible::Grouping},
        {Group(form->RadioGroupSize)->Item(0), "大", QAccessible::RadioButton},
        {Group(form->RadioGroupSize)->Item(2), "小", QAccessible::RadioButton},
        {Group(form->RadioGroupMark), "マーク数", QAccessible::Grouping},
        {Group(form->RadioGroupMark)->Item(1), "４", QAccessible::RadioButton},
        {Group(form->RadioGroupIkko), "１つだけ", QAccessible::Grouping},
        {Group(form->RadioGroupIkko)->Item(1), "取れない", QAccessible::RadioButton},
        {Button(form->ButtonBegin), "開始　B", QAccessible::Button},
        {Button(form->ButtonPick), "取る P", QAccessible::Button},
        {Button(form->ButtonClose), "終了 X", QAccessible::Button},
        {Label(form->LabelCount), "個", QAccessible::StaticText},
        {Label(form->LabelTen), "点", QAccessible::StaticText},
        {Label(form->LabelTotal), "点", QAccessible::StaticText},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.control->objectName().toStdString());
        QAccessibleInterface* face = Accessible(row.control);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), row.name);
        if (row.role != QAccessible::NoRole) {
            EXPECT_EQ(face->role(), row.role);
        }
    }

    // Nothing in the window is left without a name, whatever the table above forgets.
    for (QWidget* control : Window()->findChildren<QWidget*>())
        EXPECT_FALSE(NameOf(control).isEmpty()) << control->metaObject()->className() << " "
                                                << control->objectName().toStdString();
}

TEST_F(AccessibilityTest, BoardAndLabelsSayWhatTheyShow)
{
    const std::vector<QWidget*> described = {Image(), Label(form->LabelCount), Label(form->LabelTen),
                                             Label(form->LabelTotal)};
    for (QWidget* control : described) {
        QAccessibleInterface* face = Accessible(control);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Description).isEmpty()) << control->objectName().toStdString();
    }
}

TEST_F(AccessibilityTest, LabelsReadTheirCurrentCaptionAndAnnounceEveryChange)
{
    LoadBoard({"3", "1112"});
    notices.clear();

    PressCell(5, Bottom);
    plat::qt::Label* count = Label(form->LabelCount);
    plat::qt::Label* price = Label(form->LabelTen);
    plat::qt::Label* total = Label(form->LabelTotal);
    EXPECT_EQ(NameOf(count), "3個");
    EXPECT_EQ(NameOf(price), "4点");
    EXPECT_EQ(NameChangesOf(count), 1);
    EXPECT_EQ(NameChangesOf(price), 1);
    EXPECT_EQ(NameChangesOf(total), 0);

    Type(Qt::Key_P);
    EXPECT_EQ(NameOf(total), "4点");
    EXPECT_EQ(NameChangesOf(total), 1);

    // The same caption again changes nothing and announces nothing.
    Type(Qt::Key_B);
    Type(Qt::Key_B);
    EXPECT_EQ(NameOf(total), "0点");
    EXPECT_EQ(NameChangesOf(total), 2);
}

}  // namespace
}  // namespace uitest

Q_IMPORT_PLUGIN(NoticeRecorderPlugin)

#include "accessibility_test.moc"
