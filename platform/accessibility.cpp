#include "platform/accessibility.h"

namespace plat {

namespace {

TAccessibleRole RoleOf(TControlKind kind)
{
    switch (kind) {
    case TControlKind::Panel:
        return TAccessibleRole::Grouping;
    case TControlKind::Image:
        return TAccessibleRole::Graphic;
    case TControlKind::Button:
        return TAccessibleRole::PushButton;
    case TControlKind::RadioGroup:
        return TAccessibleRole::RadioGroup;
    case TControlKind::Label:
        return TAccessibleRole::StaticText;
    }
    return TAccessibleRole::Grouping;
}

std::string Joined(const std::string& first, const std::string& second)
{
    return first.empty() || second.empty() ? first + second : first + " " + second;
}

}  // namespace

std::string Unpadded(std::string_view text)
{
    static constexpr std::string_view Space = " ", Ideographic = "\u3000";
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view pad : {Space, Ideographic}) {
            if (text.starts_with(pad)) {
                text.remove_prefix(pad.size());
                trimmed = true;
            }
            if (text.ends_with(pad)) {
                text.remove_suffix(pad.size());
                trimmed = true;
            }
        }
    }
    return std::string(text);
}

TAccessibleFace AccessibleFace(const TForm& form)
{
    return {.Role = TAccessibleRole::Window, .Name = Unpadded(form.Caption())};
}

TAccessibleFace AccessibleFace(const TControl& control)
{
    TAccessibleFace face{.Role = RoleOf(control.Kind()),
                         .Name = control.AccessibleName(),
                         .Description = control.AccessibleDescription()};
    switch (control.Kind()) {
    case TControlKind::Button: {
        const auto& button = static_cast<const TButton&>(control);
        if (face.Name.empty())
            face.Name = button.ShownCaption();
        // The form's keyboard rules press a button by its letter alone too; Alt with it is the platforms' own way.
        if (const char letter = button.Accelerator())
            face.Shortcut = std::string("Alt+") + letter;
        break;
    }
    case TControlKind::Label:
        face.Value = static_cast<const TLabel&>(control).SpokenCaption();
        face.Name = Joined(face.Name, face.Value);
        break;
    case TControlKind::RadioGroup:
        if (face.Name.empty())
            face.Name = control.Caption();
        break;
    case TControlKind::Panel:
    case TControlKind::Image:
        break;
    }
    return face;
}

TAccessibleFace AccessibleItemFace(const TRadioGroup& group, int index)
{
    const bool valid = index >= 0 && index < static_cast<int>(group.Items().size());
    return {.Role = TAccessibleRole::RadioButton, .Name = valid ? group.Items()[static_cast<std::size_t>(index)] : ""};
}

}  // namespace plat
