// The canvas of the board image in the browser. The bitmap is a buffer of device pixels (the screen's device pixel
// ratio times the logical size) in the module's memory, drawn here; the page's canvas element shows it. Drawing only
// marks a part of the bitmap changed; Present() hands the changed part to the page, once the event has been handled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"

namespace plat::web {

// The CSS font-family list that stands for a design face name ("明朝", "ＭＳ 明朝", "ＭＳ Ｐゴシック"): the page's own
// faces first, then installed faces that hold the same characters.
std::string CssFamily(const TFontSpec& font);

class WebCanvas : public TCanvas {
public:
    // imageId names the image control's element; controlSize gives the control's current size.
    WebCanvas(int imageId, std::function<TSize()> controlSize);

    void SetFont(const TFontSpec& font) override;
    void TextOut(int x, int y, std::string_view text) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    TSize ControlSize() const override { return controlSize_(); }
    TSize BitmapSize() const override;

    // Shows what has changed since the last call on the page's canvas.
    void Present();

private:
    // A rectangle of device pixels, right and bottom exclusive.
    struct Box {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        bool Empty() const { return Right <= Left || Bottom <= Top; }
    };
    // An opaque text box as the page's text renderer drew it, in device pixels.
    struct Tile {
        int Width = 0, Height = 0;
        std::vector<std::uint32_t> Pixels;
    };
    struct TileKey {
        std::string Text;
        TColor Color;
        TColor Brush;
        bool operator==(const TileKey&) const = default;
    };
    struct TileKeyHash {
        std::size_t operator()(const TileKey& k) const;
    };

    // The bitmap is made at the control's size on the canvas's first use and keeps that size.
    void MakeBitmap() const;
    int ToDevice(int logical) const;
    const Tile& TileFor(std::string_view text);
    void Fill(Box box, TColor color);
    void Changed(Box box);
    // Records pixels written inside the plain box (see plain_).
    void Drawn(Box box);
    static Box Intersect(Box a, Box b);
    static Box Union(Box a, Box b);

    int imageId_;
    std::function<TSize()> controlSize_;
    mutable bool made_ = false;
    mutable TSize bitmap_;
    mutable double ratio_ = 1;
    mutable int width_ = 0;  // device pixels
    mutable int height_ = 0;
    mutable std::vector<std::uint32_t> pixels_;  // RGBA bytes, as the page's ImageData reads them
    Box changed_;
    // Everything in plain_ outside drawn_ holds plainColor_: plain_ is the last fill that covered the whole of the
    // one before it, and drawn_ bounds what has been written inside it since.
    mutable Box plain_;
    mutable TColor plainColor_ = clWhite;
    mutable Box drawn_;

    // The board writes seven glyphs on a few backgrounds over and over: each box is asked of the page's text
    // renderer once and copied into place afterwards, which gives the very same pixels at a fraction of the cost.
    std::unordered_map<TileKey, Tile, TileKeyHash> tiles_;
};

}  // namespace plat::web
