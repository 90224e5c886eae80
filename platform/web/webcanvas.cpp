// The board image's canvas in the browser.
#include "platform/web/webcanvas.h"

#include <algorithm>

#include "platform/pixels.h"
#include "platform/textwidth.h"
#include "platform/web/bridge.h"
#include "platform/web/cssfamily.h"

namespace plat::web {

namespace {

// A TColor is 0x00BBGGRR; the page's pixels are R, G, B, A bytes, which read little-endian as 0xAABBGGRR.
std::uint32_t Pixel(TColor color) { return 0xFF000000u | (color & 0x00FFFFFFu); }

}  // namespace

WebCanvas::WebCanvas(int imageId, std::function<TSize()> controlSize)
    : PixelCanvas(std::move(controlSize), [this](TSize size) { return MakeBitmap(size); }), imageId_(imageId)
{
}

PageBitmap WebCanvas::MakeBitmap(TSize size) const
{
    PageBitmap bitmap;
    bitmap.Ratio = plimsa_web_bitmap(imageId_, size.Width, size.Height);
    bitmap.Width = DevicePixel(size.Width, bitmap.Ratio);
    bitmap.Height = DevicePixel(size.Height, bitmap.Ratio);
    // A new bitmap is white; the page's canvas starts white too.
    bitmap.Pixels.assign(static_cast<std::size_t>(bitmap.Width) * static_cast<std::size_t>(bitmap.Height),
                         Pixel(clWhite));
    return bitmap;
}

int WebCanvas::ToDevice(int logical) const { return DevicePixel(logical, Bitmap().Ratio); }

void WebCanvas::SetFont(const TFontSpec& font)
{
    Use();
    TCanvas::SetFont(font);
    plimsa_web_canvas_font(CssFamily(font).c_str(), font.Height);
    cellHeight_ = plimsa_web_text_box_height();
    tiles_.Clear();
}

WebCanvas::TextBox WebCanvas::DrawTile(std::string_view text) const
{
    TextBox box;
    // A fixed-pitch font's text takes its columns at least (textwidth.h).
    const int least = Font().FixedPitch ? FixedPitchWidth(text, cellHeight_) : 0;
    box.Width = std::max(plimsa_web_text_width(text.data(), text.size()), least);
    box.Height = cellHeight_;
    // The box's device pixels: as many columns as its logical width can span wherever it is put (WriteText cuts it
    // to those it spans at its place), and the rows of its logical height.
    PixelTile& tile = box.Pixels;
    tile.Width = DeviceSpan(box.Width, Bitmap().Ratio);
    tile.Height = ToDevice(box.Height);
    tile.Pixels.resize(static_cast<std::size_t>(tile.Width) * static_cast<std::size_t>(tile.Height));
    plimsa_web_text_box(text.data(), text.size(), Font().Color, BrushColor(), box.Width, tile.Width, tile.Height,
                        tile.Pixels.data());
    return box;
}

PixelBox WebCanvas::PlaceText(int x, int y, std::string_view text, const PixelBox& within)
{
    PageBitmap& bitmap = Bitmap();
    const TextBox& tile = tiles_.FindOrDraw(text, Font().Color, BrushColor(), [&] { return DrawTile(text); });
    // Cut to the box's own device pixels at this place: at a ratio such as 1.25 a box 22 logical pixels high spans
    // 27 or 28 device pixels by turns, and a copy of its full height would leave a row of its background in the
    // cell below.
    const PixelBox place = Intersection({ToDevice(x), ToDevice(y), ToDevice(x + tile.Width), ToDevice(y + tile.Height)},
                                        {0, 0, bitmap.Width, bitmap.Height});
    CopyTile(tile.Pixels.Rows(), {bitmap.Pixels.data(), bitmap.Width, bitmap.Height}, ToDevice(x), ToDevice(y),
             Intersection(place, within));
    return place;
}

void WebCanvas::Fill(const PixelBox& fill, TColor color)
{
    PageBitmap& bitmap = Bitmap();
    const PixelBox box = Intersection(fill, {0, 0, bitmap.Width, bitmap.Height});
    if (box.Empty())
        return;
    const std::uint32_t pixel = Pixel(color);
    for (int row = box.Top; row < box.Bottom; ++row) {
        std::uint32_t* line = &bitmap.Pixels[static_cast<std::size_t>(row) * bitmap.Width];
        std::fill(line + box.Left, line + box.Right, pixel);
    }
}

void WebCanvas::Present()
{
    const PixelBox changed = TakeChanges();
    if (changed.Empty())
        return;
    const PageBitmap& bitmap = Bitmap();
    plimsa_web_present(bitmap.Pixels.data(), bitmap.Width, bitmap.Height, changed.Left, changed.Top,
                       changed.Right - changed.Left, changed.Bottom - changed.Top);
}

}  // namespace plat::web
