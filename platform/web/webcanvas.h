// The canvas of the board image in the browser: an HTML canvas element that holds the bitmap at the screen's device
// pixel ratio, drawn through the page's script.
#pragma once

#include <functional>
#include <string>

#include "platform/canvas.h"

namespace plat::web {

// The CSS font-family list that stands for a design face name ("明朝", "ＭＳ 明朝", "ＭＳ Ｐゴシック"): the page's own
// faces first, then installed faces that hold the same characters.
std::string CssFamily(const TFontSpec& font);

class WebCanvas : public Canvas {
public:
    // imageId names the image control's element; controlSize gives the control's current size.
    WebCanvas(int imageId, std::function<TSize()> controlSize);

    void SetBrushColor(TColor color) override { brush_ = color; }
    TColor BrushColor() const override { return brush_; }
    void SetFont(const TFontSpec& font) override;
    void SetFontColor(TColor color) override { font_.Color = color; }
    const TFontSpec& Font() const override { return font_; }
    void TextOut(int x, int y, std::string_view text) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    TSize ControlSize() const override { return controlSize_(); }
    TSize BitmapSize() const override;

private:
    // The bitmap is made at the control's size on the canvas's first use and keeps that size.
    void MakeBitmap() const;

    int imageId_;
    std::function<TSize()> controlSize_;
    mutable TSize bitmap_;
    mutable bool made_ = false;
    TColor brush_ = clWhite;
    TFontSpec font_;
};

}  // namespace plat::web
