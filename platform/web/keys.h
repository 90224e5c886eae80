// The browser's keys in the form's terms: a KeyboardEvent's key, code and modifier keys as a TKeyPress.
#pragma once

#include <string_view>

#include "platform/keyboard.h"

namespace plat::web {

// The modifier keys of a browser event.
TShiftState ShiftState(bool shift, bool alt, bool ctrl);
// A key as the browser names it (KeyboardEvent's key and code) in the form's terms.
TKeyPress TranslateKey(std::string_view key, std::string_view code, TShiftState shift);

}  // namespace plat::web
