// The board image's canvas in the browser.
#include "platform/web/webcanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/web/bridge.h"

namespace plat::web {

namespace {

bool Contains(const auto& outer, const auto& inner)
{
    return outer.Left <= inner.Left && outer.Top <= inner.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// A TColor is 0x00BBGGRR; the page's pixels are R, G, B, A bytes, which read little-endian as 0xAABBGGRR.
std::uint32_t Pixel(TColor color) { return 0xFF000000u | (color & 0x00FFFFFFu); }

}  // namespace

std::string CssFamily(const TFontSpec& font)
{
    // The page ships cut-down copies of the IPA faces under names of their own; the installed IPA and Noto faces
    // follow, in case the page's fonts were replaced by the originals.
    if (font.Name.find("明朝") != std::string::npos)
        return "\"Plimsa Mincho\", IPAMincho, \"IPA明朝\", \"Noto Serif CJK JP\", \"MS Mincho\", serif";
    if (font.Name.find("ゴシック") != std::string::npos)
        return "\"Plimsa PGothic\", IPAPGothic, \"IPA Pゴシック\", \"Noto Sans CJK JP\", \"MS PGothic\", sans-serif";
    return "\"" + font.Name + "\", sans-serif";
}

std::size_t WebCanvas::TileKeyHash::operator()(const TileKey& k) const
{
    return std::hash<std::string>()(k.Text) ^ (std::size_t(k.Color) * 0x9E3779B1u) ^ (std::size_t(k.Brush) << 7);
}

WebCanvas::WebCanvas(int imageId, std::function<TSize()> controlSize)
    : imageId_(imageId), controlSize_(std::move(controlSize))
{
}

void WebCanvas::MakeBitmap() const
{
    if (made_)
        return;
    made_ = true;
    bitmap_ = controlSize_();
    ratio_ = plimsa_web_bitmap(imageId_, bitmap_.Width, bitmap_.Height);
    width_ = static_cast<int>(std::lround(bitmap_.Width * ratio_));
    height_ = static_cast<int>(std::lround(bitmap_.Height * ratio_));
    // A new bitmap is white; the page's canvas starts white too.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Pixel(clWhite));
    plain_ = {0, 0, width_, height_};
    plainColor_ = clWhite;
    drawn_ = {};
}

int WebCanvas::ToDevice(int logical) const { return static_cast<int>(std::lround(logical * ratio_)); }

TSize WebCanvas::BitmapSize() const
{
    MakeBitmap();
    return bitmap_;
}

void WebCanvas::SetFont(const TFontSpec& font)
{
    MakeBitmap();
    TCanvas::SetFont(font);
    plimsa_web_canvas_font(CssFamily(font).c_str(), font.Height);
    tiles_.clear();
}

const WebCanvas::Tile& WebCanvas::TileFor(std::string_view text)
{
    TileKey key{std::string(text), Font().Color, BrushColor()};
    auto found = tiles_.find(key);
    if (found != tiles_.end())
        return found->second;
    Tile tile;
    tile.Width = plimsa_web_text_box(text.data(), text.size(), Font().Color, BrushColor());
    tile.Height = plimsa_web_text_box_height();
    tile.Pixels.resize(static_cast<std::size_t>(tile.Width) * static_cast<std::size_t>(tile.Height));
    plimsa_web_text_box_pixels(tile.Pixels.data());
    return tiles_.emplace(std::move(key), std::move(tile)).first->second;
}

void WebCanvas::TextOut(int x, int y, std::string_view text)
{
    MakeBitmap();
    const Tile& tile = TileFor(text);
    const int left = ToDevice(x);
    const int top = ToDevice(y);
    const Box box{std::max(left, 0), std::max(top, 0), std::min(left + tile.Width, width_),
                  std::min(top + tile.Height, height_)};
    if (box.Empty())
        return;
    const std::size_t bytes = static_cast<std::size_t>(box.Right - box.Left) * sizeof(std::uint32_t);
    for (int row = box.Top; row < box.Bottom; ++row)
        std::memcpy(&pixels_[static_cast<std::size_t>(row) * width_ + box.Left],
                    &tile.Pixels[static_cast<std::size_t>(row - top) * tile.Width + (box.Left - left)], bytes);
    Drawn(box);
    Changed(box);
}

void WebCanvas::Fill(Box box, TColor color)
{
    box = {std::max(box.Left, 0), std::max(box.Top, 0), std::min(box.Right, width_), std::min(box.Bottom, height_)};
    if (box.Empty())
        return;
    if (color == plainColor_ && Contains(plain_, box)) {
        // Outside what has been drawn since, the box holds this colour already: a take blacks the whole bitmap
        // again, and its black margin need not be filled, nor put on the page's canvas, after every take.
        const bool all = Contains(box, drawn_);
        box = Intersect(box, drawn_);
        if (all)
            drawn_ = {};
        if (box.Empty())
            return;
    } else if (Contains(box, plain_)) {
        plain_ = box;
        plainColor_ = color;
        drawn_ = {};
    } else {
        Drawn(box);
    }
    const std::uint32_t pixel = Pixel(color);
    for (int row = box.Top; row < box.Bottom; ++row) {
        std::uint32_t* line = &pixels_[static_cast<std::size_t>(row) * width_];
        std::fill(line + box.Left, line + box.Right, pixel);
    }
    Changed(box);
}

void WebCanvas::Rectangle(int left, int top, int right, int bottom)
{
    MakeBitmap();
    if (right <= left || bottom <= top)
        return;
    // Worked out in device pixels, the same way as the text boxes' corners, so that fill, outline and text meet
    // exactly at any ratio; the one-pixel pen becomes as many device pixels as one logical pixel spans.
    const Box box{ToDevice(left), ToDevice(top), ToDevice(right), ToDevice(bottom)};
    const int pen = std::max(ToDevice(1), 1);
    Fill(box, BrushColor());
    Fill({box.Left, box.Top, box.Right, box.Top + pen}, clBlack);
    Fill({box.Left, box.Bottom - pen, box.Right, box.Bottom}, clBlack);
    Fill({box.Left, box.Top, box.Left + pen, box.Bottom}, clBlack);
    Fill({box.Right - pen, box.Top, box.Right, box.Bottom}, clBlack);
}

WebCanvas::Box WebCanvas::Intersect(Box a, Box b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

WebCanvas::Box WebCanvas::Union(Box a, Box b)
{
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

void WebCanvas::Drawn(Box box) { drawn_ = Union(drawn_, Intersect(box, plain_)); }

void WebCanvas::Changed(Box box)
{
    changed_ = Union(changed_, box);
}

void WebCanvas::Present()
{
    if (changed_.Empty())
        return;
    plimsa_web_present(pixels_.data(), width_, height_, changed_.Left, changed_.Top, changed_.Right - changed_.Left,
                       changed_.Bottom - changed_.Top);
    changed_ = {};
}

}  // namespace plat::web
