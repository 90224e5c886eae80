// The browser's keys in the form's terms.
#include "platform/web/keys.h"

#include <utility>

#include "platform/utf8.h"

namespace plat::web {

TShiftState ShiftState(bool shift, bool alt, bool ctrl)
{
    return (shift ? ssShift : 0) | (alt ? ssAlt : 0) | (ctrl ? ssCtrl : 0);
}

TKeyPress TranslateKey(std::string_view key, std::string_view code, TShiftState shift)
{
    // Named by the key's value, or by the physical key where the browser gives no value: WebKitGTK gives Shift+Tab as
    // "Unidentified", code "Tab". (The space bar's value is " ", its code "Space".)
    static constexpr std::pair<std::string_view, TKey> named[] = {
        {"Tab", TKey::Tab},        {"ArrowLeft", TKey::Left}, {"ArrowRight", TKey::Right}, {"ArrowUp", TKey::Up},
        {"ArrowDown", TKey::Down}, {" ", TKey::Space},        {"Space", TKey::Space},      {"Enter", TKey::Enter},
        {"F6", TKey::F6},
    };
    const std::string_view name = key == "Unidentified" ? code : key;
    for (const auto& [known, value] : named)
        if (name == known)
            return {value, 0, shift};
    // With Alt held some layouts type another character than the key's letter, and a layout of another script
    // (Cyrillic, Greek) types no Latin letter at all: there the physical key tells the letter, as it does on the
    // keyboard's print.
    const char32_t typed = utf8::OnlyCharacter(key);
    const bool letterKey = code.size() == 4 && code.substr(0, 3) == "Key";
    if (letterKey && ((shift & ssAlt) || typed >= 0x80))
        return {TKey::Character, static_cast<char32_t>(code[3]), shift};
    if (typed != 0)
        return {TKey::Character, typed, shift};
    return {TKey::Other, 0, shift};
}

}  // namespace plat::web
