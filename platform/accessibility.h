// What assistive technology is told of the form and its controls, decided here once for every back end: each maps
// the role to its platform's own (AT-SPI through Qt, MSAA, ARIA) and hands the texts on as they are.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms.h"

namespace plat {

enum class TAccessibleRole {
    Window,       // the form's window
    Grouping,     // a panel
    Graphic,      // an image that is a picture only
    Table,        // an image that shows a grid of cells (the board), each cell a child
    Cell,         // one cell of that grid
    PushButton,
    RadioGroup,   // a radio group's frame, which names its items
    RadioButton,  // one radio item
    StaticText,   // a label
};

struct TAccessibleFace {
    TAccessibleRole Role = TAccessibleRole::Grouping;
    std::string Name{};
    std::string Description{};  // empty: none
    std::string Value{};        // what a label shows, as said; empty for other controls
    std::string Shortcut{};     // the keys that press it ("Alt+B"); empty: none
    bool operator==(const TAccessibleFace&) const = default;
};

// The text without the spaces (ASCII and ideographic) that pad it at either end: a caption as said aloud.
std::string Unpadded(std::string_view text);

// The window: named by its caption.
TAccessibleFace AccessibleFace(const TForm& form);
// A control: the design's name where it gives one, else its caption as shown. A label is named by the design's name
// followed by what it shows ("合計点 4点"): a screen reader must tell the price from the total though both end in
// 点, and its name changes with its caption.
TAccessibleFace AccessibleFace(const TControl& control);
// A radio group's item, named by its text.
TAccessibleFace AccessibleItemFace(const TRadioGroup& group, int index);

// One cell of an image's grid: what it shows as a word with its colour, and "・選択中" (the design's mark) when it
// belongs to the selection, all without spaces, since a screen reader's review of the screen splits an item's name
// at them; its place counted from 1 as its description ("3行5列"); whether it is selected, and whether it has the
// focus (the cursor is on it while the image has the focus). Each press on it is the one action, 「選ぶ」.
struct TAccessibleCellFace {
    std::string Name{};
    std::string Description{};
    bool Selected = false;
    bool Focused = false;
    bool operator==(const TAccessibleCellFace&) const = default;
};
TAccessibleCellFace AccessibleCellFace(const TImage& image, TCellPlace place);
// The name of the one action a cell has: a press.
inline constexpr std::string_view CellActionName = "選ぶ";
// A place as it is said: row and column counted from 1 ("3行5列").
std::string SpokenPlace(TCellPlace place);

}  // namespace plat
