// The user's actions on the real widgets reach the right component: mouse presses and double-clicks on the board,
// button clicks, radio items, keys through the form's keyboard rules, and the focus.
#include <functional>
#include <map>

#include "tests/ui/formfixture.h"

namespace uitest {
namespace {

std::string ShiftText(plat::TShiftState shift)
{
    static const std::pair<plat::TShiftFlag, char> Flags[] = {
        {plat::ssShift, 'S'}, {plat::ssAlt, 'A'},    {plat::ssCtrl, 'C'},   {plat::ssLeft, 'l'},
        {plat::ssRight, 'r'}, {plat::ssMiddle, 'm'}, {plat::ssDouble, 'd'},
    };
    std::string text;
    for (const auto& [flag, letter] : Flags)
        if (shift & flag)
            text += letter;
    return text;
}

// The component events the widgets raise, recorded instead of running the form's handlers.
class EventsTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        form->Image->OnMouseDown = [this](plat::TObject*, plat::TMouseButton button, plat::TShiftState shift, int x,
                                          int y) {
            static const char* const Buttons[] = {"left", "right", "middle"};
            calls.push_back(std::string("MouseDown ") + Buttons[static_cast<int>(button)] + " " + ShiftText(shift) +
                            " " + std::to_string(x) + "," + std::to_string(y));
        };
        form->Image->OnDblClick = [this](plat::TObject*) { calls.push_back("DblClick"); };
        for (plat::TButton* button : {form->ButtonBegin, form->ButtonPick, form->ButtonClose})
            button->OnClick = [this, button](plat::TObject*) { calls.push_back(button->Name()); };
    }

    // The name of the control with the focus, as the form knows it, after checking that the widget that has it
    // belongs to that control.
    std::string Focused()
    {
        const plat::TControl* active = form->ActiveControl();
        if (!active)
            return "";
        QWidget* widget = WidgetOf(active);
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused == widget || widget->isAncestorOf(focused)) << active->Name();
        return active->Name();
    }

    std::vector<std::string> calls;
};

TEST_F(EventsTest, MouseGesturesOnTheBoardArrivePressesAndDoubleClicks)
{
    struct Case {
        const char* name;
        std::function<void()> gesture;
        std::vector<std::string> expected;
    };
    const QPoint at(131, 57);
    const Case cases[] = {
        {"left click", [&] { Press(at); }, {"MouseDown left l 131,57"}},
        {"right click with Shift", [&] { Press(at, Qt::RightButton, Qt::ShiftModifier); },
         {"MouseDown right Sr 131,57"}},
        {"middle click with Ctrl and Alt", [&] { Press(at, Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier); },
         {"MouseDown middle ACm 131,57"}},
        // The double-click comes between the second click's press and the handler of that press.
        {"left double-click", [&] { DoubleClick(at); },
         {"MouseDown left l 131,57", "DblClick", "MouseDown left ld 131,57"}},
        {"right double-click", [&] { DoubleClick(at, Qt::RightButton); },
         {"MouseDown right r 131,57", "MouseDown right rd 131,57"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        c.gesture();
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(EventsTest, ClicksOnButtonsAndRadioItemsReachTheirComponents)
{
    ClickButton(form->ButtonPick);
    EXPECT_EQ(calls, std::vector<std::string>{"ButtonPick"});
    EXPECT_EQ(Focused(), "ButtonPick");

    ClickItem(form->RadioGroupMark, 2);
    EXPECT_EQ(form->RadioGroupMark->ItemIndex(), 2);
    EXPECT_EQ(Focused(), "RadioGroupMark");
    // A click on the item already checked keeps it.
    ClickItem(form->RadioGroupMark, 2);
    EXPECT_EQ(form->RadioGroupMark->ItemIndex(), 2);
    EXPECT_EQ(calls.size(), 1u);
}

// Keys go through the form's keyboard rules; what they leave is the focused widget's own.
TEST_F(EventsTest, KeysPressButtonsAndMoveTheFocusThroughTheFormsRules)
{
    struct Case {
        const char* name;
        plat::TControl* focusedBefore;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> clicks;
        const char* focusedAfter;
    };
    const Case cases[] = {
        {"P", form->ButtonBegin, Qt::Key_P, {}, {"ButtonPick"}, "ButtonBegin"},
        {"Alt+Shift+P in a radio group", form->RadioGroupMark, Qt::Key_P, Qt::AltModifier | Qt::ShiftModifier,
         {"ButtonPick"}, "RadioGroupMark"},
        {"Ctrl+P", form->ButtonBegin, Qt::Key_P, Qt::ControlModifier, {}, "ButtonBegin"},
        {"Space, pressed and released", form->ButtonBegin, Qt::Key_Space, {}, {"ButtonBegin"}, "ButtonBegin"},
        {"keypad Enter", form->ButtonPick, Qt::Key_Enter, Qt::KeypadModifier, {"ButtonPick"}, "ButtonPick"},
        {"Tab", form->ButtonBegin, Qt::Key_Tab, {}, {}, "RadioGroupSize"},
        {"Backtab", form->ButtonBegin, Qt::Key_Backtab, Qt::ShiftModifier, {}, "RadioGroupIkko"},
        {"Right from a button", form->ButtonBegin, Qt::Key_Right, {}, {}, "ButtonClose"},
        {"Shift+Up from a button", form->ButtonClose, Qt::Key_Up, Qt::ShiftModifier, {}, "ButtonBegin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->SetFocus(c.focusedBefore);
        ASSERT_EQ(Focused(), c.focusedBefore->Name());
        calls.clear();
        Type(c.key, c.modifiers);
        EXPECT_EQ(calls, c.clicks);
        EXPECT_EQ(Focused(), c.focusedAfter);
    }
}

TEST_F(EventsTest, TheFocusLandsOnTheCheckedItemOfARadioGroup)
{
    form->RadioGroupSize->SetItemIndex(2);
    Type(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Group(form->RadioGroupSize)->Item(2));
    EXPECT_EQ(form->ActiveControl(), form->RadioGroupSize);
}

// Arrows in a radio group are the group's own: they move the check, and the component follows.
TEST_F(EventsTest, ArrowsInARadioGroupMoveItsCheckAndTheComponentFollows)
{
    form->SetFocus(form->RadioGroupIkko);
    Type(Qt::Key_Up);
    EXPECT_EQ(form->RadioGroupIkko->ItemIndex(), 0);
    EXPECT_TRUE(Group(form->RadioGroupIkko)->Item(0)->hasFocus());
    EXPECT_EQ(Focused(), "RadioGroupIkko");
    EXPECT_TRUE(calls.empty());
}

// End to end, with the form's own handlers: a press selects a group and the labels' widgets show it; a
// double-click takes it and the total's widget shows the score.
TEST_F(FormTest, APressAndADoubleClickOnTheBoardShowOnTheLabels)
{
    LoadBoard({"3", "1112"});
    PressCell(5, Bottom);
    EXPECT_EQ(Label(form->LabelCount)->Caption(), "3個 ");
    EXPECT_EQ(Label(form->LabelTen)->Caption(), "4点 ");
    EXPECT_EQ(Label(form->LabelCount)->Color(), plat::clRed);

    DoubleClick(CellCentre(12, 8));
    EXPECT_EQ(Label(form->LabelTotal)->Caption(), "4点　");
    EXPECT_EQ(Game().Board(4, Bottom), 3);
}

}  // namespace
}  // namespace uitest
