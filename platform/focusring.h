// The ring that shows the keyboard's cursor on an image's grid while the image has the focus. It is drawn over the
// picture, never into it: with the image unfocused every pixel is the picture's own.
#pragma once

#include <vector>

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/pixels.h"

namespace plat {

// One box of the ring, in the image's device pixels, and its colour.
struct TRingBox {
    PixelBox Box;
    TColor Color = clBlack;
    bool operator==(const TRingBox&) const = default;
};

// Round the cursor's cell, outside it: a black band two logical pixels wide against the cell, then a white one a
// pixel wide, so that the ring shows on the grey and white cells and on the black around them alike. Each band is
// four boxes (top, bottom, left, right), in drawing order. Nothing while the image does not have the focus or has
// no grid of cells.
std::vector<TRingBox> FocusRing(const TImage& image, double ratio);

// The device pixels the ring covers, for a back end that shows only what changed: empty with no ring.
PixelBox FocusRingBounds(const TImage& image, double ratio);

}  // namespace plat
