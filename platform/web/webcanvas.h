// The canvas of the board image in the browser. The bitmap is a buffer of device pixels (the screen's device pixel
// ratio times the logical size) in the module's memory, drawn here; the page's canvas element shows it. Drawing only
// marks a part of the bitmap changed; Present() hands the changed part to the page, once the event has been handled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/bitmapcanvas.h"
#include "platform/canvas.h"
#include "platform/texttiles.h"

namespace plat::web {

// The canvas's bitmap, and what is known of what it holds.
struct PageBitmap {
    double Ratio = 1;  // device pixels to a logical one
    int Width = 0;     // device pixels
    int Height = 0;
    std::vector<std::uint32_t> Pixels;  // RGBA bytes, as the page's ImageData reads them
    // Everything in Plain outside Drawn holds PlainColor: Plain is the last fill that covered the whole of the one
    // before it, and Drawn bounds what has been written inside it since. Boxes of device pixels.
    PixelBox Plain;
    TColor PlainColor = clWhite;
    PixelBox Drawn;
};

class WebCanvas : public PixelCanvas<PageBitmap> {
public:
    // imageId names the image control's element; controlSize gives the control's current size.
    WebCanvas(int imageId, std::function<TSize()> controlSize);

    void SetFont(const TFontSpec& font) override;

    // Shows what has changed since the last call on the page's canvas.
    void Present();

protected:
    void WriteText(int x, int y, std::string_view text) override;
    void Fill(const PixelBox& box, TColor color) override;
    int ToDevice(int logical) const override;

private:
    // A rectangle of device pixels, right and bottom exclusive.
    using Box = PixelBox;

    PageBitmap MakeBitmap(TSize size) const;
    // An opaque text box as the page's text renderer draws it: its pixels, and its size in logical pixels.
    struct TextBox {
        PixelTile Pixels;
        int Width = 0;
        int Height = 0;
    };
    TextBox DrawTile(std::string_view text) const;
    void Changed(Box box);
    // Records pixels written inside the plain box (see PageBitmap::Plain).
    void Drawn(Box box);
    static Box Intersect(Box a, Box b);
    static Box Union(Box a, Box b);

    int imageId_;
    int cellHeight_ = 0;  // the board font's character cell, in logical pixels
    Box changed_;
    // Boxes the page's text renderer has drawn, each asked of it once.
    TextTiles<TextBox> tiles_;
};

}  // namespace plat::web
