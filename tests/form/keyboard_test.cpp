// The dialog keyboard: the rule on its own, the rule on the window's design, and the keys' effects on the game.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/forms.h"
#include "platform/keyboard.h"
#include "tests/form/formfixture.h"

namespace formtest {
namespace {

using plat::ssAlt;
using plat::ssCtrl;
using plat::ssShift;
using plat::TDialogControl;
using plat::TKeyAction;

constexpr TKeyAction None{};
TKeyAction Click(int target) { return {TKeyAction::Kind::Click, target}; }
TKeyAction Focus(int target) { return {TKeyAction::Kind::Focus, target}; }

// ---- The rule alone, on rings the window's design does not have ----

struct RuleCase {
    const char* name;
    std::vector<TDialogControl> ring;
    int focused;
    TKeyPress key;
    TKeyAction expected;
};

// A ring that starts with a control that is no tab stop: a radio group, a button with &1, a button with &Q.
const std::vector<TDialogControl> Mixed = {{false, false, 0}, {true, true, '1'}, {true, true, 'Q'}};

TEST(DialogKey, EdgesOfTheRule)
{
    const RuleCase cases[] = {
        {"Tab with no controls", {}, -1, Key(TKey::Tab), None},
        {"letter with no controls", {}, -1, Letter(U'q'), None},
        {"Tab with no tab stop", {{false, true, 'A'}}, 0, Key(TKey::Tab), None},
        {"Tab from no focus goes to the first tab stop", Mixed, -1, Key(TKey::Tab), Focus(1)},
        {"Shift+Tab from no focus goes to the last", Mixed, -1, Key(TKey::Tab, ssShift), Focus(2)},
        {"Tab from the last tab stop wraps past the non-stop", Mixed, 2, Key(TKey::Tab), Focus(1)},
        {"a digit accelerator", Mixed, -1, Letter(U'1'), Click(1)},
        {"a letter no button carries", Mixed, 1, Letter(U'z'), None},
        {"a full-width letter", Mixed, 1, Letter(U'Ｑ'), None},
        {"a kana", Mixed, 1, Letter(U'く'), None},
        {"Ctrl+Alt (AltGr) with a letter", Mixed, 1, Letter(U'q', ssCtrl | ssAlt), None},
        {"arrow from no focus", Mixed, -1, Key(TKey::Right), None},
        {"arrow from a focus outside the ring", Mixed, 7, Key(TKey::Right), None},
        {"Space from no focus", Mixed, -1, Key(TKey::Space), None},
        {"Alt+Space on a button is the system menu's", Mixed, 1, Key(TKey::Space, ssAlt), None},
        {"Ctrl+Enter on a button", Mixed, 1, Key(TKey::Enter, ssCtrl), None},
        {"Shift+Enter on a button", Mixed, 2, Key(TKey::Enter, ssShift), Click(2)},
        {"a key the rule has no use for", Mixed, 1, Key(TKey::Other), None},
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(plat::DialogKey(c.ring, c.focused, c.key), c.expected) << c.name;
}

// ---- The rule on the window's design, through the form, with no widgets ----

// The window's form without a host: its buttons record their clicks instead of running the game's handlers.
class DesignKeys : public testing::Test {
protected:
    DesignKeys()
    {
        for (const char* name : {"ButtonBegin", "ButtonPick", "ButtonClose"})
            static_cast<plat::TButton*>(form.FindControl(name))->OnClick = [this, name](plat::TObject*) {
                clicked.push_back(name);
            };
    }

    // Types key (its press and release) with the focus on from (empty: none); returns what happened: "click <name>", "focus <name>",
    // "check <name> <item>", or "" when the rule left the key to the focused control. A key the rule takes must do
    // something, and one it leaves must do nothing.
    std::string Send(const std::string& from, const TKeyPress& key)
    {
        form.SetFocus(from.empty() ? nullptr : form.FindControl(from));
        clicked.clear();
        const std::vector<int> checkedBefore = Checked();
        const bool pressed = form.KeyDown(key);
        const bool released = form.KeyUp(key);
        const bool used = pressed || released;
        const std::vector<int> checkedAfter = Checked();
        const std::string focus = form.ActiveControl() ? form.ActiveControl()->Name() : "";
        std::string result;
        if (!clicked.empty())
            result = "click " + clicked.front();
        else if (focus != from)
            result = "focus " + focus;
        else if (checkedAfter != checkedBefore)
            result = "check " + focus + " " + std::to_string(checkedAfter[GroupIndex(focus)]);
        if (used == result.empty() || clicked.size() > 1 || (!clicked.empty() && focus != from))
            return "inconsistent: " + result;
        return result;
    }

    static constexpr const char* Groups[] = {"RadioGroupSize", "RadioGroupMark", "RadioGroupIkko"};
    static std::size_t GroupIndex(const std::string& name)
    {
        for (std::size_t i = 0; i < std::size(Groups); ++i)
            if (name == Groups[i])
                return i;
        return 0;
    }
    std::vector<int> Checked() const
    {
        std::vector<int> items;
        for (const char* name : Groups)
            items.push_back(static_cast<const plat::TRadioGroup*>(form.FindControl(name))->ItemIndex());
        return items;
    }
    void Check(const char* group, int item)
    {
        static_cast<plat::TRadioGroup*>(form.FindControl(group))->SetItemIndex(item);
    }

    plat::TForm form{TFormPlimsa::Design(), nullptr};
    std::vector<std::string> clicked;
};

const char* const AnyFocus[] = {"",           "ButtonBegin",    "ButtonClose",    "ButtonPick",
                                "RadioGroupSize", "RadioGroupMark", "RadioGroupIkko"};

TEST_F(DesignKeys, AcceleratorsClickTheirButtonFromAnyFocusAloneWithAltOrShiftInEitherCase)
{
    const struct {
        char32_t lower, upper;
        const char* button;
    } letters[] = {{U'b', U'B', "ButtonBegin"}, {U'p', U'P', "ButtonPick"}, {U'x', U'X', "ButtonClose"}};
    const plat::TShiftState acting[] = {0, ssAlt, ssShift, ssAlt | ssShift};
    const plat::TShiftState withCtrl[] = {ssCtrl, ssCtrl | ssShift, ssCtrl | ssAlt};
    for (const char* focus : AnyFocus)
        for (const auto& l : letters)
            for (const char32_t c : {l.lower, l.upper}) {
                SCOPED_TRACE(testing::Message() << "focus '" << focus << "' letter " << char(c));
                for (const plat::TShiftState shift : acting)
                    EXPECT_EQ(Send(focus, Letter(c, shift)), std::string("click ") + l.button) << "shift " << shift;
                for (const plat::TShiftState shift : withCtrl)
                    EXPECT_EQ(Send(focus, Letter(c, shift)), "") << "shift " << shift;
            }
}

TEST_F(DesignKeys, TabGoesRoundTheTabStopsOnly)
{
    const struct {
        const char* from;
        plat::TShiftState shift;
        const char* to;
    } cases[] = {
        {"ButtonBegin", 0, "RadioGroupSize"},       {"RadioGroupSize", 0, "RadioGroupMark"},
        {"RadioGroupMark", 0, "RadioGroupIkko"},     {"RadioGroupIkko", 0, "ButtonBegin"},
        {"ButtonBegin", ssShift, "RadioGroupIkko"},  {"RadioGroupIkko", ssShift, "RadioGroupMark"},
        {"RadioGroupMark", ssShift, "RadioGroupSize"}, {"RadioGroupSize", ssShift, "ButtonBegin"},
        {"ButtonClose", 0, "RadioGroupSize"},        {"ButtonPick", 0, "RadioGroupSize"},
        {"ButtonClose", ssShift, "ButtonBegin"},     {"ButtonPick", ssShift, "ButtonBegin"},
        {"", 0, "ButtonBegin"},                      {"", ssShift, "RadioGroupIkko"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Send(c.from, Key(TKey::Tab, c.shift)), std::string("focus ") + c.to)
            << c.from << (c.shift ? " Shift+Tab" : " Tab");
    const plat::TShiftState notTab[] = {ssCtrl, ssAlt, ssCtrl | ssShift};
    for (const plat::TShiftState shift : notTab)
        EXPECT_EQ(Send("ButtonBegin", Key(TKey::Tab, shift)), "") << "shift " << shift;
}

// From a button the arrows step through every control in tab order, the buttons that are no tab stops included,
// with Shift or Ctrl held as well; Alt+arrow belongs to the system.
TEST_F(DesignKeys, ArrowsFromAButtonStepToTheNextOrPreviousControlInTabOrder)
{
    const struct {
        const char* from;
        const char* next;
        const char* previous;
    } buttons[] = {
        {"ButtonBegin", "ButtonClose", "RadioGroupIkko"},
        {"ButtonClose", "ButtonPick", "ButtonBegin"},
        {"ButtonPick", "RadioGroupSize", "ButtonClose"},
    };
    const plat::TShiftState held[] = {0, ssShift, ssCtrl, ssShift | ssCtrl};
    for (const auto& b : buttons)
        for (const plat::TShiftState shift : held) {
            SCOPED_TRACE(testing::Message() << b.from << " shift " << shift);
            for (const TKey key : {TKey::Right, TKey::Down})
                EXPECT_EQ(Send(b.from, Key(key, shift)), std::string("focus ") + b.next);
            for (const TKey key : {TKey::Left, TKey::Up})
                EXPECT_EQ(Send(b.from, Key(key, shift)), std::string("focus ") + b.previous);
            for (const TKey key : {TKey::Right, TKey::Down, TKey::Left, TKey::Up})
                EXPECT_EQ(Send(b.from, Key(key, shift | ssAlt)), "");
        }
}

// In a radio group the arrows move the check round the group, with Shift or Ctrl held as well; Alt+arrow belongs
// to the system, and Space and Enter are the item's own (Space checks the focused item, which is checked already).
TEST_F(DesignKeys, ArrowsInARadioGroupMoveItsCheckRoundTheGroup)
{
    const struct {
        const char* group;
        int from;
        const char* next;
        const char* previous;
    } cases[] = {
        {"RadioGroupSize", 1, "2", "0"}, {"RadioGroupSize", 2, "0", "1"},  {"RadioGroupSize", 0, "1", "2"},
        {"RadioGroupIkko", 1, "0", "0"}, {"RadioGroupMark", -1, "0", "2"},
    };
    const plat::TShiftState held[] = {0, ssShift, ssCtrl};
    for (const auto& c : cases)
        for (const plat::TShiftState shift : held) {
            SCOPED_TRACE(testing::Message() << c.group << " from " << c.from << " shift " << shift);
            for (const TKey key : {TKey::Right, TKey::Down}) {
                Check(c.group, c.from);
                EXPECT_EQ(Send(c.group, Key(key, shift)), std::string("check ") + c.group + " " + c.next);
            }
            for (const TKey key : {TKey::Left, TKey::Up}) {
                Check(c.group, c.from);
                EXPECT_EQ(Send(c.group, Key(key, shift)), std::string("check ") + c.group + " " + c.previous);
            }
        }
    for (const char* group : Groups)
        for (const TKey key : {TKey::Right, TKey::Left, TKey::Space, TKey::Enter})
            EXPECT_EQ(Send(group, Key(key, key == TKey::Space || key == TKey::Enter ? 0u : unsigned(ssAlt))), "")
                << group << " key " << static_cast<int>(key);
}

TEST_F(DesignKeys, SpaceAndEnterClickTheFocusedButton)
{
    for (const char* button : {"ButtonBegin", "ButtonPick", "ButtonClose"})
        for (const TKey key : {TKey::Space, TKey::Enter})
            EXPECT_EQ(Send(button, Key(key)), std::string("click ") + button) << static_cast<int>(key);
    EXPECT_EQ(Send("", Key(TKey::Enter)), "");
}

// ---- The keys on the window itself ----

using WindowKeys = FormTest;

TEST_F(WindowKeys, BStartsANewGameFromAnyFocusAndLeavesTheFocusWhereItWas)
{
    for (const char* focus : AnyFocus) {
        SCOPED_TRACE(focus);
        form.SetFocus(form.FindControl(focus));
        Game().TotalScore = 7;
        form.LabelTotal->SetCaption("x");
        EXPECT_TRUE(Type(Letter(U'b', ssAlt)));
        EXPECT_EQ(Game().TotalScore, 0);
        EXPECT_EQ(form.LabelTotal->Caption(), "0点　");
        EXPECT_EQ(Focused(), focus);
    }
}

TEST_F(WindowKeys, LettersWithCtrlOrWithoutAButtonChangeNothing)
{
    LoadBoard({"11"});
    PressCell(Left, Bottom);
    const auto grid = Grid();
    const TKeyPress keys[] = {Letter(U'b', ssCtrl), Letter(U'P', ssCtrl), Letter(U'x', ssCtrl),
                              Letter(U'p', ssCtrl | ssAlt), Letter(U'q'), Letter(U'c', ssAlt)};
    for (const TKeyPress& key : keys)
        EXPECT_FALSE(Type(key));
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(Game().Selection.SelCount, 2);
    EXPECT_FALSE(host.IsClosed());
}

TEST_F(WindowKeys, XClosesTheWindowFromARadioGroup)
{
    FocusOn("RadioGroupMark");
    EXPECT_TRUE(Type(Letter(U'X', ssAlt | ssShift)));
    EXPECT_TRUE(host.IsClosed());
    EXPECT_TRUE(form.IsClosed());
}

TEST_F(WindowKeys, SpaceAndEnterPressTheFocusedButton)
{
    for (const TKey key : {TKey::Space, TKey::Enter}) {
        SCOPED_TRACE(static_cast<int>(key));
        LoadBoard({"11"});
        PressCell(Left, Bottom);
        Game().TotalScore = 0;
        FocusOn("ButtonPick");
        Type(Key(key));
        EXPECT_EQ(Game().TotalScore, 1);
        EXPECT_EQ(form.LabelTotal->Caption(), "1点　");

        FocusOn("ButtonBegin");
        Type(Key(key));
        EXPECT_EQ(Game().TotalScore, 0);
        EXPECT_EQ(form.LabelTotal->Caption(), "0点　");
    }
    FocusOn("ButtonClose");
    Type(Key(TKey::Enter));
    EXPECT_TRUE(host.IsClosed());
}

// A release is the rules' when its press was, whatever the modifiers held then, and the widget's otherwise: Space on
// a radio item checks it natively on its release.
TEST_F(WindowKeys, AReleaseIsUsedWhenItsPressWas)
{
    const struct {
        const char* what;
        const char* focus;
        std::vector<TKeyPress> presses;
        TKeyPress released;
        bool used;
    } cases[] = {
        {"an accelerator, released with Shift", "RadioGroupSize", {Letter(U'b')}, Letter(U'B', ssShift), true},
        {"a letter no button carries", "ButtonBegin", {Letter(U'q')}, Letter(U'q'), false},
        {"Tab", "ButtonBegin", {Key(TKey::Tab)}, Key(TKey::Tab), true},
        {"Tab released without its press", "ButtonBegin", {}, Key(TKey::Tab), false},
        {"Space on a radio item", "RadioGroupSize", {Key(TKey::Space)}, Key(TKey::Space), false},
        {"Space on a button, then on a radio item", "ButtonBegin", {Key(TKey::Space), Key(TKey::Tab), Key(TKey::Space)},
         Key(TKey::Space), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FocusOn(c.focus);
        for (const TKeyPress& press : c.presses)
            host.KeyDown(press);
        EXPECT_EQ(host.KeyUp(c.released), c.used);
        EXPECT_FALSE(host.KeyUp(c.released)) << "released again";
    }
}

// A held key repeats its press. Space clicks once, on the release, and only the button that still has the focus;
// Enter clicks on every press.
TEST_F(WindowKeys, HeldSpaceClicksOnceOnReleaseAndHeldEnterOnEveryRepeat)
{
    struct Case {
        const char* name;
        TKey key;
        bool tabWhileHeld;
        int clicksHeld;
        int clicksReleased;
    };
    const Case cases[] = {
        {"Space", TKey::Space, false, 0, 1},
        {"Space with the focus moved on while it is held", TKey::Space, true, 0, 0},
        {"Enter", TKey::Enter, false, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        form.ButtonPick->OnClick = [&](plat::TObject*) { ++clicks; };
        FocusOn("ButtonPick");
        for (int repeat = 0; repeat < 3; ++repeat)
            EXPECT_TRUE(host.KeyDown(Key(c.key)));
        if (c.tabWhileHeld)
            Type(Key(TKey::Tab));
        EXPECT_EQ(clicks, c.clicksHeld);
        host.KeyUp(Key(c.key));
        EXPECT_EQ(clicks, c.clicksReleased);
    }
}

}  // namespace
}  // namespace formtest
