// A face as the page shows it to a screen reader.
#include "platform/web/aria.h"

#include "platform/web/bridge.h"

namespace plat::web {

namespace {

// The ARIA role for a face's role.
const char* AriaRole(TAccessibleRole role)
{
    switch (role) {
    case TAccessibleRole::Window:
        // An application handles its own keys: inside it a screen reader leaves its reading mode, in which single
        // letters are its own, and passes the game's keys (B, P, X, Tab, the arrows, Space, Enter) to the page.
        return "application";
    case TAccessibleRole::Grouping:
        return "group";
    case TAccessibleRole::Graphic:
        return "img";
    case TAccessibleRole::Table:
        // A grid, not a table: its cells are pressed and take the focus one by one.
        return "grid";
    case TAccessibleRole::Cell:
        return "gridcell";
    case TAccessibleRole::PushButton:
        return "button";
    case TAccessibleRole::RadioGroup:
        return "radiogroup";
    case TAccessibleRole::RadioButton:
        return "radio";
    case TAccessibleRole::StaticText:
        // A text that tells the game's state, and the nearest role that takes a name.
        return "status";
    }
    return "";
}

}  // namespace

void ShowFace(int id, const TAccessibleFace& face)
{
    plimsa_web_accessible(id, AriaRole(face.Role), face.Name.c_str(), face.Description.c_str(),
                          face.Shortcut.c_str());
}

void ShowCellFace(int id, TCellPlace place, const TAccessibleCellFace& face)
{
    plimsa_web_cell(id, place.Column, place.Row, face.Name.c_str(), face.Description.c_str(), face.Selected ? 1 : 0);
}

}  // namespace plat::web
