// A canvas that draws nothing: the game board runs at full speed and without a toolkit under the soak and the fuzzer.
#pragma once

#include "game/geometry.h"
#include "platform/canvas.h"

namespace plimsa_test {

// Keeps the brush and font so that reads give back what was set, like a real canvas; the bitmap is the grid's size.
class NullCanvas : public plat::Canvas {
public:
    void SetBrushColor(plat::TColor color) override { brush_ = color; }
    plat::TColor BrushColor() const override { return brush_; }
    void SetFont(const plat::TFontSpec& font) override { font_ = font; }
    void SetFontColor(plat::TColor color) override { font_.Color = color; }
    const plat::TFontSpec& Font() const override { return font_; }
    void TextOut(int, int, std::string_view) override {}
    void Rectangle(int, int, int, int) override {}
    plat::TSize ControlSize() const override { return {game::GridPixelWidth, game::GridPixelHeight}; }
    plat::TSize BitmapSize() const override { return {game::GridPixelWidth, game::GridPixelHeight}; }

private:
    plat::TColor brush_ = plat::clWhite;
    plat::TFontSpec font_;
};

}  // namespace plimsa_test
