// Logical and device pixels: the one rule by which every back end draws a logical pixel on the screen's device
// pixels and maps a press on a device pixel back to a logical one.
#pragma once

#include <algorithm>

namespace plat {

// A rectangle of device pixels, right and bottom exclusive.
struct PixelBox {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    bool operator==(const PixelBox&) const = default;
};

inline PixelBox Intersection(const PixelBox& a, const PixelBox& b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

inline bool Overlap(const PixelBox& a, const PixelBox& b) { return !Intersection(a, b).Empty(); }

// The smallest box holding both; an empty box adds nothing.
inline PixelBox Bounds(const PixelBox& a, const PixelBox& b)
{
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// The first device pixel of a logical pixel at a ratio of device pixels to logical ones (or a length in device
// pixels): rounded to the nearest, so that logical pixel p spans the device pixels from DevicePixel(p) up to
// DevicePixel(p + 1) - 1, one or two of them at a ratio such as 1.75.
int DevicePixel(int logical, double ratio);

// The device pixels a box needs to hold a run of logical pixels wherever it lands: at a fractional ratio the run
// spans one device pixel more or less depending on where it starts, never more than its length times the ratio
// rounded up.
int DeviceSpan(int logical, double ratio);

// The logical pixel whose device pixels hold this one: the exact inverse of DevicePixel. Dividing by the ratio is not
// enough: 110 / 1.1 comes out just below 100, while logical pixel 100 starts at device pixel 110; and at 2 the last
// device pixel of a cell, rounded, would fall into the next cell.
int LogicalPixel(int device, double ratio);

// The logical pixel under a pointer whose position a toolkit gives in logical coordinates, a device pixel divided by
// the ratio: the device pixel is the nearest to the position times the ratio, as DevicePixel rounds, so that the
// division's error is undone and a whole logical position lands on the first device pixel of its logical pixel.
int LogicalPixelAt(double position, double ratio);

}  // namespace plat
