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
        {form.get(), "ゲーム　プリムサ", QAccessible::NoRole},
        {form->Image, "盤面", QAccessible::NoRole},
        {form->PanelMain, "操作パネル", QAccessible::NoRole},
        {form->RadioGroupSize, "サイズ", QAccessible::Grouping},
        {form->RadioGroupSize->Item(0), "大", QAccessible::RadioButton},
        {form->RadioGroupSize->Item(2), "小", QAccessible::RadioButton},
        {form->RadioGroupMark, "マーク数", QAccessible::Grouping},
        {form->RadioGroupMark->Item(1), "４", QAccessible::RadioButton},
        {form->RadioGroupIkko, "１つだけ", QAccessible::Grouping},
        {form->RadioGroupIkko->Item(1), "取れない", QAccessible::RadioButton},
        {form->ButtonBegin, "開始　B", QAccessible::Button},
        {form->ButtonPick, "取る P", QAccessible::Button},
        {form->ButtonClose, "終了 X", QAccessible::Button},
        {form->LabelCount, "個", QAccessible::StaticText},
        {form->LabelTen, "点", QAccessible::StaticText},
        {form->LabelTotal, "点", QAccessible::StaticText},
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
    for (QWidget* control : form->findChildren<QWidget*>())
        EXPECT_FALSE(NameOf(control).isEmpty()) << control->metaObject()->className() << " "
                                                << control->objectName().toStdString();
}

TEST_F(AccessibilityTest, BoardAndLabelsSayWhatTheyShow)
{
    for (QWidget* control : {static_cast<QWidget*>(form->Image), static_cast<QWidget*>(form->LabelCount),
                             static_cast<QWidget*>(form->LabelTen), static_cast<QWidget*>(form->LabelTotal)}) {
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
    EXPECT_EQ(NameOf(form->LabelCount), "3個");
    EXPECT_EQ(NameOf(form->LabelTen), "4点");
    EXPECT_EQ(NameChangesOf(form->LabelCount), 1);
    EXPECT_EQ(NameChangesOf(form->LabelTen), 1);
    EXPECT_EQ(NameChangesOf(form->LabelTotal), 0);

    Type(Qt::Key_P);
    EXPECT_EQ(NameOf(form->LabelTotal), "4点");
    EXPECT_EQ(NameChangesOf(form->LabelTotal), 1);

    // The same caption again changes nothing and announces nothing.
    Type(Qt::Key_B);
    Type(Qt::Key_B);
    EXPECT_EQ(NameOf(form->LabelTotal), "0点");
    EXPECT_EQ(NameChangesOf(form->LabelTotal), 2);
}

}  // namespace
}  // namespace uitest

Q_IMPORT_PLUGIN(NoticeRecorderPlugin)

#include "accessibility_test.moc"
