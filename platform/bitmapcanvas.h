// A canvas over a bitmap made at its image control's size at the canvas's first use. The bitmap keeps that size
// when the control is resized later: the board is drawn for the control's first size, and the bitmap is what the
// control shows, clipped or padded, from then on. Every back end's canvas keeps this rule through this class.
//
// The canvas also logs what it draws, so that when the screen's pixel density changes the back end can have the
// picture drawn again at the new resolution (Redraw), not scaled.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/canvas.h"
#include "platform/drawinglog.h"
#include "platform/texttiles.h"

namespace plat {

// Picture is the back end's bitmap: what it draws into, and whatever it keeps beside it.
template <typename Picture>
class BitmapCanvas : public TCanvas {
public:
    TSize ControlSize() const final { return controlSize_(); }

    void TextOut(int x, int y, std::string_view text) final
    {
        Use();
        const TFontSpec& font = Font();
        // The log lists each face once, and is asked for its number only when a font has been set since.
        if (const std::uint64_t set = FontsSet(); set != loggedFontsSet_) {
            loggedFace_ = log_.Face(font);
            loggedFontsSet_ = set;
        }
        log_.Text(x, y, text, loggedFace_, font.Color, BrushColor());
        WriteText(x, y, text);
    }

    void Rectangle(int left, int top, int right, int bottom) final
    {
        Use();
        if (right <= left || bottom <= top)
            return;
        log_.Rectangle(left, top, right, bottom, BrushColor(), size_);
        FillRectangle(left, top, right, bottom);
    }

    // The screen's pixel density has changed: the bitmap is made again, at the same logical size and the density
    // the back end reads now, and what it showed is drawn into it again. Nothing happens before the first use.
    void Redraw()
    {
        if (!bitmap_)
            return;
        bitmap_.emplace(make_(size_));
        const TColor brush = BrushColor();
        const TFontSpec font = Font();
        // Setting the font again has every back end look it up at the new resolution and forget the text boxes it
        // drew at the old one.
        SetFont(font);
        log_.Replay([this](const DrawingLog::Step& step, const TFontSpec& stepFont) {
            if (!SameFace(stepFont, Font()))
                SetFont(stepFont);
            SetFontColor(stepFont.Color);
            SetBrushColor(step.Brush);
            if (step.What == DrawingLog::Step::Kind::Text)
                WriteText(step.Left, step.Top, step.Text);
            else
                FillRectangle(step.Left, step.Top, step.Right, step.Bottom);
        });
        if (!SameFace(font, Font()))
            SetFont(font);
        SetFontColor(font.Color);
        SetBrushColor(brush);
    }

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

    // The drawing itself, into the bitmap made by now; a rectangle is never empty.
    virtual void WriteText(int x, int y, std::string_view text) = 0;
    virtual void FillRectangle(int left, int top, int right, int bottom) = 0;

    // A use of the canvas that draws nothing into the bitmap, such as setting the font.
    void Use() const { Made(); }

    // The bitmap if it has been made, else nullptr: for changes that a bitmap yet to be made takes up when made.
    Picture* BitmapIfMade() { return bitmap_ ? &*bitmap_ : nullptr; }

private:
    static bool SameFace(const TFontSpec& a, const TFontSpec& b)
    {
        return a.Name == b.Name && a.Height == b.Height && a.FixedPitch == b.FixedPitch;
    }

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
    DrawingLog log_;
    std::uint64_t loggedFontsSet_ = ~std::uint64_t{0};  // FontsSet() when the face was last looked up; none yet
    std::uint32_t loggedFace_ = 0;
};

// A canvas whose bitmap holds device pixels, as every back end's but the headless one's: a rectangle is fills of
// device pixels, the same on each.
template <typename Picture>
class PixelCanvas : public BitmapCanvas<Picture> {
protected:
    using BitmapCanvas<Picture>::BitmapCanvas;

    // A fill of device pixels of the bitmap, clipped to it; the box may be empty.
    virtual void Fill(const PixelBox& box, TColor color) = 0;
    // A logical coordinate as the bitmap's device pixels place it.
    virtual int ToDevice(int logical) const = 0;

    // Rectangle's picture: the box in the brush inside a black outline one logical pixel wide. Worked out in device
    // pixels, as the text boxes' corners are, so that fill, outline and text meet exactly at any density. The
    // outline is four solid bands within the box, each as wide as one logical pixel spans: a pen that wide would
    // round the box's corners. The whole box is filled first, so that a back end sees a fill of the whole bitmap
    // as one.
    void FillRectangle(int left, int top, int right, int bottom) final
    {
        const PixelBox box{ToDevice(left), ToDevice(top), ToDevice(right), ToDevice(bottom)};
        const int pen = std::max(ToDevice(1), 1);
        const int across = std::min(pen, box.Right - box.Left);
        const int down = std::min(pen, box.Bottom - box.Top);
        Fill(box, this->BrushColor());
        Fill({box.Left, box.Top, box.Right, box.Top + down}, clBlack);
        Fill({box.Left, box.Bottom - down, box.Right, box.Bottom}, clBlack);
        Fill({box.Left, box.Top, box.Left + across, box.Bottom}, clBlack);
        Fill({box.Right - across, box.Top, box.Right, box.Bottom}, clBlack);
    }
};

}  // namespace plat
