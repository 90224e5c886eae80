// The keyboard: accelerator letters from anywhere in the window, Tab among the tab stops, arrows among the panel's
// controls from a button, and Space or Enter on the focused button.
#include <functional>

#include "tests/ui/formfixture.h"

namespace uitest {
namespace {

// Each test moves the focus with FocusOn, sends a key with Type and compares Focused() with a
// control's name. Both helpers treat a radio group as one control, although Qt's focus sits on one
// of its items.
class KeyboardTest : public FormTest {
protected:
    // The control of the panel that holds the focus, by name: a radio group when one of its items has it.
    std::string Focused()
    {
        const QWidget* focused = QApplication::focusWidget();
        // The climb starts at the focused widget itself, so an item inside a group yields the
        // group's name. With no focus the loop does not run and the result is the empty string.
        for (const QWidget* w = focused; w; w = w->parentWidget())
            if (qobject_cast<const plat::RadioGroup*>(w))
                return w->objectName().toStdString();
        return focused ? focused->objectName().toStdString() : "";
    }

    void FocusOn(const std::string& name)
    {
        QWidget* control = form->findChild<QWidget*>(QString::fromStdString(name));
        ASSERT_NE(control, nullptr);
        // A group takes the focus through one of its items, which is why Focused() has to climb to
        // get the group's name back.
        if (auto* group = qobject_cast<plat::RadioGroup*>(control))
            group->FocusItem(Qt::OtherFocusReason);
        else
            control->setFocus(Qt::OtherFocusReason);
        // Qt reports a focus widget only in the active window, so an inactive window is caught
        // here rather than as a wrong key result later. A failed ASSERT ends this helper only, not
        // the calling test.
        ASSERT_EQ(Focused(), name);
    }
};

TEST_F(KeyboardTest, TabCyclesThroughTheTabStopsOnly)
{
    // The fifth Tab returns to the first name, which proves the wrap. ButtonPick and ButtonClose
    // are passed over.
    const std::vector<std::string> forward = {"RadioGroupSize", "RadioGroupMark", "RadioGroupIkko", "ButtonBegin",
                                              "RadioGroupSize"};
    for (const std::string& expected : forward) {
        Type(Qt::Key_Tab);
        EXPECT_EQ(Focused(), expected);
    }
    // The focus is still on RadioGroupSize from the loop above, so the first step back wraps to
    // ButtonBegin.
    const std::vector<std::string> backward = {"ButtonBegin", "RadioGroupIkko", "RadioGroupMark", "RadioGroupSize"};
    for (const std::string& expected : backward) {
        Type(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(Focused(), expected);
    }
    // Shift+Tab can arrive as Key_Tab with Shift, as in the loop above, or as Key_Backtab; both
    // must step back.
    Type(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), "ButtonBegin");
}

TEST_F(KeyboardTest, TabOnARadioGroupFocusesItsCheckedItem)
{
    form->RadioGroupMark->SetItemIndex(2);
    Type(Qt::Key_Tab);
    Type(Qt::Key_Tab);
    // The widget itself is compared, because Focused() would give the same name for whichever item
    // of the group had the focus.
    EXPECT_EQ(QApplication::focusWidget(), form->RadioGroupMark->Item(2));
}

TEST_F(KeyboardTest, ArrowsFromAButtonStepThroughThePanelInTabOrder)
{
    struct Case {
        const char* from;
        Qt::Key key;
        const char* to;
    };
    // Right and Down step forward, Left and Up step back, through Begin, Close, Pick and on to the
    // radio groups. Unlike Tab, the arrows stop at Close and Pick.
    const Case cases[] = {
        {"ButtonBegin", Qt::Key_Right, "ButtonClose"},  {"ButtonBegin", Qt::Key_Down, "ButtonClose"},
        {"ButtonClose", Qt::Key_Down, "ButtonPick"},    {"ButtonPick", Qt::Key_Right, "RadioGroupSize"},
        {"ButtonPick", Qt::Key_Up, "ButtonClose"},      {"ButtonClose", Qt::Key_Left, "ButtonBegin"},
        {"ButtonBegin", Qt::Key_Left, "RadioGroupIkko"}, {"ButtonBegin", Qt::Key_Up, "RadioGroupIkko"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        FocusOn(c.from);
        Type(c.key);
        EXPECT_EQ(Focused(), c.to);
    }
}

TEST_F(KeyboardTest, TabLeavesTheButtonsThatAreNoTabStops)
{
    struct Case {
        const char* from;
        bool forward;
        const char* to;
    };
    // Tab order runs Begin, Close, Pick, Size: Tab from Close must skip Pick, and Shift+Tab from
    // Pick must skip Close.
    const Case cases[] = {
        {"ButtonClose", true, "RadioGroupSize"},
        {"ButtonPick", true, "RadioGroupSize"},
        {"ButtonClose", false, "ButtonBegin"},
        {"ButtonPick", false, "ButtonBegin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.forward ? " Tab" : " Shift+Tab"));
        FocusOn(c.from);
        Type(Qt::Key_Tab, c.forward ? Qt::NoModifier : Qt::ShiftModifier);
        EXPECT_EQ(Focused(), c.to);
    }
}

TEST_F(KeyboardTest, ArrowsInARadioGroupMoveItsCheck)
{
    FocusOn("RadioGroupSize");
    Type(Qt::Key_Right);
    EXPECT_EQ(Focused(), "RadioGroupSize");
    // The index is read from the form's component, so the widget's change must have reached it.
    EXPECT_EQ(form->RadioGroupSize->ItemIndex(), 2);
}

// B starts a new game from wherever the focus is, alone or with Alt, with or without Shift.
TEST_F(KeyboardTest, BStartsANewGameFromAnywhere)
{
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::AltModifier, Qt::ShiftModifier,
                                               Qt::AltModifier | Qt::ShiftModifier};
    for (const char* focus : {"ButtonBegin", "ButtonPick", "ButtonClose", "RadioGroupSize", "RadioGroupIkko"})
        for (const Qt::KeyboardModifiers mods : modifiers) {
            SCOPED_TRACE(testing::Message() << focus << " modifiers " << mods.toInt());
            FocusOn(focus);
            // A nonzero score and a false caption are planted on every pass; otherwise the results
            // of the previous new game would satisfy the checks below.
            Game().TotalScore = 7;
            form->LabelTotal->SetCaption("x");
            Type(Qt::Key_B, mods);
            EXPECT_EQ(Game().TotalScore, 0);
            EXPECT_EQ(form->LabelTotal->Caption(), "0点　");
            // The letter presses ButtonBegin without moving the focus to it.
            EXPECT_EQ(Focused(), focus);
        }
}

TEST_F(KeyboardTest, LettersWithControlOrOthersPressNothing)
{
    LoadBoard({"11"});
    // The press selects the pair, so that a P that got through would have something to take and
    // would change the grid.
    PressCell(4, Bottom);
    const auto grid = Grid();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } keys[] = {
        {Qt::Key_B, Qt::ControlModifier}, {Qt::Key_P, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_P, Qt::ControlModifier | Qt::AltModifier}, {Qt::Key_Q, Qt::NoModifier}, {Qt::Key_C, Qt::AltModifier},
    };
    // The board is not reloaded between keys, since none of them may change it.
    for (const auto& k : keys) {
        Type(k.key, k.mods);
        EXPECT_EQ(Grid(), grid);
    }
    // An X that got through would leave the grid alone, so it shows only here.
    EXPECT_TRUE(form->isVisible());
}

TEST_F(KeyboardTest, XClosesTheWindowFromAnywhere)
{
    const struct {
        const char* focus;
        Qt::KeyboardModifiers mods;
    } cases[] = {
        {"ButtonBegin", Qt::NoModifier},
        {"ButtonPick", Qt::AltModifier},
        {"RadioGroupMark", Qt::ShiftModifier},
        {"RadioGroupIkko", Qt::AltModifier | Qt::ShiftModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focus);
        // The previous case closed the window. It has to be shown and active again before FocusOn
        // can succeed.
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        FocusOn(c.focus);
        Type(Qt::Key_X, c.mods);
        EXPECT_FALSE(form->isVisible());
    }
}

// Space and Enter press the focused button, whichever it is.
TEST_F(KeyboardTest, SpaceAndEnterPressTheFocusedButton)
{
    const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
    for (const Qt::Key key : keys) {
        SCOPED_TRACE(key);
        // Each pass needs a fresh pair, because the take and the new game below use up the board.
        LoadBoard({"11"});
        PressCell(4, Bottom);
        Game().TotalScore = 0;
        FocusOn("ButtonPick");
        Type(key);
        // Taking the pair scores 1, which also gives the new game below a nonzero total to clear.
        EXPECT_EQ(Game().TotalScore, 1);

        FocusOn("ButtonBegin");
        Type(key);
        EXPECT_EQ(Game().TotalScore, 0);
        EXPECT_EQ(form->LabelTotal->Caption(), "0点　");
    }
    // This comes last because it closes the window, after which no button could be focused.
    FocusOn("ButtonClose");
    Type(Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace uitest
