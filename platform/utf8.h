// Reading UTF-8 text one character at a time.
#pragma once

#include <cstddef>
#include <string_view>

namespace plat::utf8 {

// One character of a text: its code point and the bytes it takes. A byte that starts no well-formed character (a
// stray continuation byte, a sequence cut short by the end of the text or by another character, an overlong form, a
// surrogate, a code point beyond U+10FFFF) is a character of its own, one byte long and not Valid, so that a scan
// always moves on.
struct Character {
    char32_t Code = 0;
    std::size_t Length = 0;
    bool Valid = false;
};

// The character that begins at byte at; at the end of the text, a character of no bytes. Reads no byte beyond the
// text.
Character Decode(std::string_view text, std::size_t at = 0);

// The code point of a text of exactly one well-formed character, else 0.
char32_t OnlyCharacter(std::string_view text);

}  // namespace plat::utf8
