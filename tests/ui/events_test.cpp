// How Qt's own events are translated, where the conformance table cannot see it: the mouse button, the modifiers and
// the pixel of a press; keys only Qt tells apart; which radio item holds the focus.
#include <string>
#include <vector>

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

TEST_F(EventsTest, APressOnTheBoardArrivesWithItsButtonModifiersAndPixel)
{
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        const char* expected;
    };
    const QPoint at(131, 57);
    const Case cases[] = {
        {Qt::LeftButton, {}, "MouseDown left l 131,57"},
        {Qt::RightButton, Qt::ShiftModifier, "MouseDown right Sr 131,57"},
        {Qt::MiddleButton, Qt::ControlModifier | Qt::AltModifier, "MouseDown middle ACm 131,57"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        calls.clear();
        Press(at, c.button, c.modifiers);
        EXPECT_EQ(calls, std::vector<std::string>{c.expected});
    }
}

// The keypad's Enter is a key of its own to Qt; Space clicks a button once, although Qt's button clicks on its
// release.
TEST_F(EventsTest, KeysOnlyQtTellsApartClickTheFocusedButtonOnce)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Space, pressed and released", Qt::Key_Space, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->SetFocus(form->ButtonPick);
        calls.clear();
        Type(c.key, c.modifiers);
        EXPECT_EQ(calls, std::vector<std::string>{"ButtonPick"});
        EXPECT_EQ(Focused(), "ButtonPick");
    }
}

// The focus of a radio group is on its checked item's widget, when the group gets it and when an arrow moves the
// check.
TEST_F(EventsTest, TheFocusIsOnTheCheckedItemOfARadioGroup)
{
    form->RadioGroupSize->SetItemIndex(2);
    Type(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Group(form->RadioGroupSize)->Item(2));
    Type(Qt::Key_Right);
    ASSERT_EQ(form->RadioGroupSize->ItemIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Group(form->RadioGroupSize)->Item(0));
    EXPECT_EQ(Focused(), "RadioGroupSize");
}

// The board takes the native focus from F6 alone: never from a click or Tab, whose ring it stays out of. While it
// has it, the keys reach the form: the arrows move the cursor, Shift+F6 goes back.
TEST_F(EventsTest, TheBoardTakesTheFocusFromF6Only)
{
    EXPECT_EQ(Image()->focusPolicy(), Qt::NoFocus);
    PressCell(8, 8);
    EXPECT_NE(Focused(), "Image");
    for (int i = 0; i < 12; ++i) {
        Type(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), Image());
    }
    const std::string before = Focused();

    Type(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), Image());
    EXPECT_EQ(Focused(), "Image");
    const plat::TCellPlace cursor = form->Image->Cursor();
    Type(Qt::Key_Left);
    EXPECT_EQ(form->Image->Cursor(), (plat::TCellPlace{cursor.Column - 1, cursor.Row}));
    Type(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), before);
    EXPECT_NE(QApplication::focusWidget(), Image());
}

}  // namespace
}  // namespace uitest
