// Logical and device pixels: the one rule by which every back end draws a logical pixel on the screen's device
// pixels and maps a press on a device pixel back to a logical one.
#pragma once

namespace plat {

// The first device pixel of a logical pixel at a ratio of device pixels to logical ones (or a length in device
// pixels): rounded to the nearest, so that logical pixel p spans the device pixels from DevicePixel(p) up to
// DevicePixel(p + 1) - 1, one or two of them at a ratio such as 1.75.
int DevicePixel(int logical, double ratio);

// The logical pixel whose device pixels hold this one: the exact inverse of DevicePixel. Dividing by the ratio is not
// enough: 110 / 1.1 comes out just below 100, while logical pixel 100 starts at device pixel 110; and at 2 the last
// device pixel of a cell, rounded, would fall into the next cell.
int LogicalPixel(int device, double ratio);

}  // namespace plat
