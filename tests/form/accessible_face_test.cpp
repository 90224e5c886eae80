// What assistive technology is told of each kind of control: the one rule every back end shows.
#include <string>

#include <gtest/gtest.h>

#include "platform/accessibility.h"
#include "platform/forms.h"

namespace {

using plat::TAccessibleFace;
using plat::TAccessibleRole;
using plat::TControlKind;

// A form of one control of each kind, with the captions and names where the rule has a choice to make.
plat::TFormDesign Design()
{
    return {
        .Caption = "\u3000ゲーム ",
        .Controls =
            {
                {.Kind = TControlKind::Image, .Name = "Image", .AccessibleName = "盤面",
                 .AccessibleDescription = "マークの並ぶ盤"},
                {.Kind = TControlKind::Panel, .Name = "Panel"},
                {.Kind = TControlKind::Button, .Name = "Take", .Caption = "取る &p"},
                {.Kind = TControlKind::Button, .Name = "Ampersand", .Caption = "A&&B"},
                {.Kind = TControlKind::Button, .Name = "Named", .Caption = "&X", .AccessibleName = "終了"},
                {.Kind = TControlKind::RadioGroup, .Name = "Size", .Caption = "サイズ", .Items = {"大", "小"}},
                {.Kind = TControlKind::Label, .Name = "Total", .Caption = "　4点　", .AccessibleName = "合計点"},
                {.Kind = TControlKind::Label, .Name = "Blank", .Caption = "　", .AccessibleName = "個数"},
                {.Kind = TControlKind::Label, .Name = "Unnamed", .Caption = "3個"},
            },
    };
}

TEST(AccessibleFace, EachControlIsToldByOneRule)
{
    const plat::TForm form(Design(), nullptr);
    const struct {
        const char* control;
        TAccessibleFace face;
    } cases[] = {
        {"Image", {TAccessibleRole::Graphic, "盤面", "マークの並ぶ盤"}},
        {"Panel", {TAccessibleRole::Grouping}},
        // A button is named by its caption as shown and pressed by Alt with its letter, in upper case.
        {"Take", {TAccessibleRole::PushButton, "取る p", "", "", "Alt+P"}},
        {"Ampersand", {TAccessibleRole::PushButton, "A&B"}},
        {"Named", {TAccessibleRole::PushButton, "終了", "", "", "Alt+X"}},
        {"Size", {TAccessibleRole::RadioGroup, "サイズ"}},
        // A label: its name, then what it shows without the padding; that alone is its value.
        {"Total", {TAccessibleRole::StaticText, "合計点 4点", "", "4点"}},
        {"Blank", {TAccessibleRole::StaticText, "個数"}},
        {"Unnamed", {TAccessibleRole::StaticText, "3個", "", "3個"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(plat::AccessibleFace(*form.FindControl(c.control)), c.face);
    }
    EXPECT_EQ(plat::AccessibleFace(form), (TAccessibleFace{TAccessibleRole::Window, "ゲーム"}));
}

// A radio item is named by its text; an index beyond the items names nothing.
TEST(AccessibleFace, RadioItemsAreNamedByTheirText)
{
    const plat::TForm form(Design(), nullptr);
    const auto& group = static_cast<const plat::TRadioGroup&>(*form.FindControl("Size"));
    EXPECT_EQ(plat::AccessibleItemFace(group, 1), (TAccessibleFace{TAccessibleRole::RadioButton, "小"}));
    EXPECT_EQ(plat::AccessibleItemFace(group, 2), (TAccessibleFace{TAccessibleRole::RadioButton, ""}));
}

// The name follows the caption as the form's code changes it.
TEST(AccessibleFace, ALabelsNameFollowsItsCaption)
{
    plat::TForm form(Design(), nullptr);
    plat::TControl& total = *form.FindControl("Total");
    total.SetCaption("12点　");
    EXPECT_EQ(plat::AccessibleFace(total).Name, "合計点 12点");
}

}  // namespace
