// The cursor's focus ring, in device pixels by the one rule of pixels.h.
#include "platform/focusring.h"

namespace plat {

namespace {

constexpr int BlackWidth = 2;
constexpr int WhiteWidth = 1;

// The four sides of a band `width` logical pixels wide that lies just outside the logical rectangle, in device
// pixels: the rectangle grown by `width` on each side, less the rectangle itself.
void AddBand(std::vector<TRingBox>& ring, const TRect& inner, int width, TColor color, double ratio)
{
    const int left = DevicePixel(inner.Left - width, ratio), innerLeft = DevicePixel(inner.Left, ratio);
    const int top = DevicePixel(inner.Top - width, ratio), innerTop = DevicePixel(inner.Top, ratio);
    const int innerRight = DevicePixel(inner.Left + inner.Width, ratio);
    const int right = DevicePixel(inner.Left + inner.Width + width, ratio);
    const int innerBottom = DevicePixel(inner.Top + inner.Height, ratio);
    const int bottom = DevicePixel(inner.Top + inner.Height + width, ratio);
    ring.push_back({{left, top, right, innerTop}, color});
    ring.push_back({{left, innerBottom, right, bottom}, color});
    ring.push_back({{left, innerTop, innerLeft, innerBottom}, color});
    ring.push_back({{innerRight, innerTop, right, innerBottom}, color});
}

}  // namespace

std::vector<TRingBox> FocusRing(const TImage& image, double ratio)
{
    std::vector<TRingBox> ring;
    const TGridShape& shape = image.GridShape();
    if (!image.HasGrid() || !image.Focused() || !shape.Contains(image.Cursor()))
        return ring;
    const TRect cell = shape.CellRect(image.Cursor());
    AddBand(ring, cell, BlackWidth, clBlack, ratio);
    AddBand(ring, {cell.Left - BlackWidth, cell.Top - BlackWidth, cell.Width + 2 * BlackWidth,
                   cell.Height + 2 * BlackWidth},
            WhiteWidth, clWhite, ratio);
    return ring;
}

PixelBox FocusRingBounds(const TImage& image, double ratio)
{
    PixelBox bounds;
    for (const TRingBox& box : FocusRing(image, ratio))
        bounds = Bounds(bounds, box.Box);
    return bounds;
}

}  // namespace plat
