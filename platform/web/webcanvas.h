// The canvas of the board image in the browser. The bitmap is a buffer of device pixels (the screen's device pixel
// ratio times the logical size) in the module's memory, drawn here; the page's canvas element shows it. Present()
// hands the part written since to the page, once the event has been handled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/bitmapcanvas.h"
#include "platform/canvas.h"
#include "platform/texttiles.h"

namespace plat::web {

// The canvas's bitmap.
struct PageBitmap {
    double Ratio = 1;  // device pixels to a logical one
    int Width = 0;     // device pixels
    int Height = 0;
    std::vector<std::uint32_t> Pixels;  // RGBA bytes, as the page's ImageData reads them
};

class WebCanvas : public PixelCanvas<PageBitmap> {
public:
    // imageId names the image control's element; controlSize gives the control's current size.
    WebCanvas(int imageId, std::function<TSize()> controlSize);

    void SetFont(const TFontSpec& font) override;

    // Shows what has changed since the last call on the page's canvas.
    void Present();
    // Device pixels to a logical one in the bitmap.
    double Ratio() const { return Bitmap().Ratio; }

protected:
    PixelBox PlaceText(int x, int y, std::string_view text, const PixelBox& within) override;
    void Fill(const PixelBox& box, TColor color) override;
    int ToDevice(int logical) const override;

private:
    PageBitmap MakeBitmap(TSize size) const;
    // An opaque text box as the page's text renderer draws it: its pixels, and its size in logical pixels.
    struct TextBox {
        PixelTile Pixels;
        int Width = 0;
        int Height = 0;
    };
    TextBox DrawTile(std::string_view text) const;

    int imageId_;
    int cellHeight_ = 0;  // the board font's character cell, in logical pixels
    // Boxes the page's text renderer has drawn, each asked of it once.
    TextTiles<TextBox> tiles_;
};

}  // namespace plat::web
