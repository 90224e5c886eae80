// A canvas over a bitmap made at its image control's size at the canvas's first use. The bitmap keeps that size
// when the control is resized later: the board is drawn for the control's first size, and the bitmap is what the
// control shows, clipped or padded, from then on. Every back end's canvas keeps this rule through this class.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/canvas.h"

namespace plat {

// Picture is the back end's bitmap: what it draws into, and whatever it keeps beside it.
template <typename Picture>
class BitmapCanvas : public TCanvas {
public:
    TSize ControlSize() const final { return controlSize_(); }

    // Asking for the bitmap's size is a use, as drawing is.
    TSize BitmapSize() const final
    {
        Made();
        return size_;
    }

protected:
    // controlSize: the control's logical size as it is now. make: a new bitmap, filled white, at a logical size.
    BitmapCanvas(std::function<TSize()> controlSize, std::function<Picture(TSize)> make)
        : controlSize_(std::move(controlSize)), make_(std::move(make))
    {
    }

    // The bitmap, made now if this is the first use. Reading it through the const overload makes it too: to the
    // canvas's callers the bitmap is there from the start.
    Picture& Bitmap() { return Made(); }
    const Picture& Bitmap() const { return Made(); }

    // A use of the canvas that draws nothing into the bitmap, such as setting the font.
    void Use() const { Made(); }

    // The bitmap if it has been made, else nullptr: for changes that a bitmap yet to be made takes up when made.
    Picture* BitmapIfMade() { return bitmap_ ? &*bitmap_ : nullptr; }

private:
    Picture& Made() const
    {
        if (!bitmap_) {
            size_ = controlSize_();
            bitmap_.emplace(make_(size_));
        }
        return *bitmap_;
    }

    std::function<TSize()> controlSize_;
    std::function<Picture(TSize)> make_;
    mutable TSize size_;
    mutable std::optional<Picture> bitmap_;
};

}  // namespace plat
