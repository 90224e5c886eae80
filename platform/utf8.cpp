// Reading UTF-8 text.
#include "platform/utf8.h"

namespace plat::utf8 {

namespace {

// What a lead byte announces: how many bytes the character takes, the bits of the code point it holds, and the
// least code point that needs that many bytes (a smaller one written so is overlong). Length 0: no lead byte.
struct Lead {
    std::size_t Length;
    char32_t Bits;
    char32_t Least;
};

Lead ReadLead(unsigned char byte)
{
    if (byte < 0x80)
        return {1, byte, 0};
    if (byte >= 0xC0 && byte < 0xE0)
        return {2, byte & 0x1Fu, 0x80};
    if (byte >= 0xE0 && byte < 0xF0)
        return {3, byte & 0x0Fu, 0x800};
    if (byte >= 0xF0 && byte < 0xF8)
        return {4, byte & 0x07u, 0x10000};
    return {0, 0, 0};
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

Character Decode(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return {};
    const Character malformed{0xFFFD, 1, false};
    const Lead lead = ReadLead(static_cast<unsigned char>(text[at]));
    if (lead.Length == 0 || lead.Length > text.size() - at)
        return malformed;
    char32_t code = lead.Bits;
    for (std::size_t i = 1; i < lead.Length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte))
            return malformed;
        code = (code << 6) | (byte & 0x3Fu);
    }
    if (code < lead.Least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return malformed;
    return {code, lead.Length, true};
}

char32_t OnlyCharacter(std::string_view text)
{
    const Character c = Decode(text);
    return c.Valid && c.Length == text.size() ? c.Code : 0;
}

}  // namespace plat::utf8
