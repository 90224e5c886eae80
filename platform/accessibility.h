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
    Graphic,      // the board image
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

}  // namespace plat
