// The canvas interface that the game board draws through, free of any toolkit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/colors.h"

namespace plat {

struct TSize {
    int Width = 0;
    int Height = 0;
};

struct TFontSpec {
    std::string Name;        // face name as the design gives it; the canvas maps it to an installed face
    int Height = 0;          // positive: the character cell, internal leading included, in pixels
    bool FixedPitch = false;
    TColor Color = clWindowText;
};

// A drawing surface over a bitmap that belongs to an image control. Coordinates are logical pixels from the
// bitmap's top-left corner; nothing is clipped but to the bitmap.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    // The brush is always solid: its colour is the background of text and the fill of rectangles. A back end that
    // keeps a brush of its own follows the colour in an override.
    virtual void SetBrushColor(TColor color) { brush_ = color; }
    TColor BrushColor() const { return brush_; }

    // A back end looks the face up in an override, or when it first writes with the font. Only the colour changes
    // per text, and the canvases read it as they write.
    virtual void SetFont(const TFontSpec& font)
    {
        font_ = font;
        ++fontsSet_;
    }
    void SetFontColor(TColor color) { font_.Color = color; }
    const TFontSpec& Font() const { return font_; }
    // How many times a font has been set: the face, size and pitch can change only when this number does.
    std::uint64_t FontsSet() const { return fontsSet_; }

    // Writes UTF-8 text with its box's top-left corner at (x, y), opaquely: the box, as wide as the text and as
    // high as the font's character cell, is first filled with the brush colour.
    virtual void TextOut(int x, int y, std::string_view text) = 0;

    // Fills the rectangle left..right-1 by top..bottom-1 with the brush colour and outlines it with a one-pixel
    // black pen.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;

    // The current size of the image control that shows the bitmap, and the size of the bitmap itself.
    virtual TSize ControlSize() const = 0;
    virtual TSize BitmapSize() const = 0;

private:
    TColor brush_ = clWhite;
    TFontSpec font_;
    std::uint64_t fontsSet_ = 0;
};

}  // namespace plat
