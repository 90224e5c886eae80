// Colours as 0x00BBGGRR values (red in the low byte), the named colour constants, and the system colours that the
// back end resolves against the desktop's colour scheme.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace plat {

using TColor = std::uint32_t;

constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr TColor RGB(int r, int g, int b)
{
    return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clOlive = 0x008080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWindowText = clBlack;

// A system colour is no colour of its own but an entry of the desktop's colour scheme, looked up when it is shown:
// the top byte set and the entry's number, as Windows numbers its scheme, in the low byte. Windows shows the
// scheme's colour of the moment, so that a window follows a high-contrast or other scheme; a back end without a
// scheme shows ClassicColor.
constexpr TColor clSystemColor = 0xFF000000;
constexpr bool IsSystemColor(TColor c) { return (c & clSystemColor) == clSystemColor; }
constexpr int SystemColorIndex(TColor c) { return static_cast<int>(c & 0xFF); }
// The face colour of buttons and dialogs.
constexpr TColor clBtnFace = clSystemColor | 15;

// A colour as a back end without a colour scheme shows it: a system colour as Windows' light scheme has it (the
// face a fixed light grey), any other as it is.
constexpr TColor ClassicColor(TColor c) { return c == clBtnFace ? 0xF0F0F0 : c; }

// The relative luminance of a colour (sRGB channels made linear, weighted as the eye sees them), and the contrast
// of two colours: (lighter + 0.05) / (darker + 0.05), from 1 : 1 to 21 : 1 for black on white.
inline double Luminance(TColor c)
{
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(RedOf(c)) + 0.7152 * linear(GreenOf(c)) + 0.0722 * linear(BlueOf(c));
}
inline double ContrastRatio(TColor a, TColor b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast a text needs on its background to be read with low vision.
constexpr double ReadableContrast = 4.5;

// The text colour on a designed fill in a high-contrast scheme: the designed one where it reads (black on the olive,
// red and other light fills), else black or white, whichever stands out more; one of the two always reaches 4.58 : 1.
inline TColor ReadableTextOn(TColor fill, TColor designed)
{
    if (ContrastRatio(designed, fill) >= ReadableContrast)
        return designed;
    return ContrastRatio(clBlack, fill) >= ContrastRatio(clWhite, fill) ? clBlack : clWhite;
}

}  // namespace plat
