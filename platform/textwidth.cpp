// Half-width columns, and the width of a text laid out in them.
#include "platform/textwidth.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace plat {

int HalfWidthsOf(char32_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2; }

int HalfWidthsOf(const utf8::Character& c) { return c.Valid ? HalfWidthsOf(c.Code) : 1; }

int HalfWidthFor(int cellHeight) { return static_cast<int>(std::int64_t{std::max(cellHeight, 0)} * 5 / 11); }

int FixedPitchWidth(std::string_view text, int cellHeight)
{
    std::int64_t columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Character character = utf8::Decode(text, at);
        columns += HalfWidthsOf(character);
        at += character.Length;
    }
    // A text too long to measure in an int is as wide as an int goes.
    return static_cast<int>(std::min<std::int64_t>(columns * HalfWidthFor(cellHeight), INT_MAX));
}

}  // namespace plat
