// What assistive technology is told of the form, its controls and the cells of an image's grid.
#include "platform/accessibility.h"

namespace plat {

namespace {

// Maps by kind alone, so an image comes out as Graphic here; AccessibleFace raises it to Table
// once it knows the image has a grid.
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
    // Reached only by a value outside the enumerators above, which still needs a role.
    return TAccessibleRole::Grouping;
}

// The space goes in only between two non-empty texts, so a label without a name or without a
// caption gets no stray space.
std::string Joined(const std::string& first, const std::string& second)
{
    return first.empty() || second.empty() ? first + second : first + " " + second;
}

}  // namespace

std::string Unpadded(std::string_view text)
{
    static constexpr std::string_view Space = " ", Ideographic = "\u3000";
    // Passes repeat until one removes nothing, since the two kinds of space can alternate: a
    // space, an ideographic space and a space before "B" take two passes to strip and a third to
    // end. A text of nothing but padding ends empty.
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
    // Starts from the design's name and description; the switch then fills in what depends on the
    // kind.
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
        // Uses the Value set just above, so the order of these two lines matters.
        face.Name = Joined(face.Name, face.Value);
        break;
    case TControlKind::RadioGroup:
        if (face.Name.empty())
            face.Name = control.Caption();
        break;
    case TControlKind::Image:
        if (static_cast<const TImage&>(control).HasGrid())
            face.Role = TAccessibleRole::Table;
        break;
    case TControlKind::Panel:
        break;
    }
    return face;
}

// An index outside the items gives a radio button with an empty name, and the list is not read.
TAccessibleFace AccessibleItemFace(const TRadioGroup& group, int index)
{
    const bool valid = index >= 0 && index < static_cast<int>(group.Items().size());
    return {.Role = TAccessibleRole::RadioButton, .Name = valid ? group.Items()[static_cast<std::size_t>(index)] : ""};
}

std::string SpokenPlace(TCellPlace place)
{
    // Row 2, column 4 gives "3行5列".
    return std::to_string(place.Row + 1) + "行" + std::to_string(place.Column + 1) + "列";
}

TAccessibleCellFace AccessibleCellFace(const TImage& image, TCellPlace place)
{
    // A place outside the grid gets an empty face with both flags false, before the image is asked
    // for its look.
    if (!image.GridShape().Contains(place))
        return {};
    const TCellLook look = image.CellLook(place);
    const std::vector<std::string>& names = image.CellNames();
    TAccessibleCellFace face{.Description = SpokenPlace(place),
                             .Selected = look.Selected,
                             .Focused = image.Focused() && image.Cursor() == place};
    // A look without a listed name leaves the name empty; the selection mark below is added all
    // the same.
    if (look.Name >= 0 && look.Name < static_cast<int>(names.size()))
        face.Name = names[static_cast<std::size_t>(look.Name)];
    if (look.Selected)
        face.Name += image.SelectedMark();
    return face;
}

}  // namespace plat
