// A canvas over a bitmap made at its image control's size at the canvas's first use. The bitmap keeps that size
// when the control is resized later: the board is drawn for the control's first size, and the bitmap is what the
// control shows, clipped or padded, from then on. Every back end's canvas keeps this rule through this class.
//
// The canvas also logs what it draws, so that when the screen's pixel density changes the back end can have the
// picture drawn again at the new resolution (Redraw), not scaled.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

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
        log_.PlaceLast(WriteText(x, y, text));
    }

    void Rectangle(int left, int top, int right, int bottom) final
    {
        Use();
        if (right <= left || bottom <= top)
            return;
        if (DrawingLog::Covers(left, top, right, bottom, size_))
            Covering(left, top, right, bottom);
        log_.Rectangle(left, top, right, bottom, BrushColor(), size_);
        log_.PlaceLast(FillRectangle(left, top, right, bottom));
    }

    // The screen's pixel density has changed: the bitmap is made again, at the same logical size and the density
    // the back end reads now, and what it showed is drawn into it again. Nothing happens before the first use.
    void Redraw()
    {
        if (!bitmap_)
            return;
        Renewing();
        bitmap_.emplace(make_(size_));
        // Setting the font again has every back end look it up at the new resolution and forget the text boxes it
        // drew at the old one.
        SetFont(Font());
        ReplayLog([this](DrawingLog::Step& step) { step.Place = Write(step); });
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

    // The drawing itself, into the bitmap made by now; a rectangle is never empty. Each returns the device pixels
    // it wrote, cut to the bitmap (none for a canvas without pixels).
    virtual PixelBox WriteText(int x, int y, std::string_view text) = 0;
    virtual PixelBox FillRectangle(int left, int top, int right, int bottom) = 0;

    // A rectangle is about to cover the whole bitmap (a new picture starts), before it is logged and drawn.
    virtual void Covering(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) {}
    // The bitmap is about to be made again and everything drawn into it anew.
    virtual void Renewing() {}

    // The log of what shows, for a canvas that compares pictures.
    DrawingLog& Log() { return log_; }

    // Calls draw(step) for every step still showing, oldest first, with the font and colours set as the step was
    // drawn; they are as they were again afterwards.
    template <typename Draw>
    void ReplayLog(Draw&& draw)
    {
        const TColor brush = BrushColor();
        const TFontSpec font = Font();
        const TFontSpec* lastFace = nullptr;
        log_.Replay([&](DrawingLog::Step& step, const TFontSpec& face) {
            // Only text has a font. A font set again is looked up again, and its text boxes are drawn anew: it is
            // set only for another face than the canvas has.
            if (step.What == DrawingLog::Step::Kind::Text && &face != lastFace) {
                lastFace = &face;
                if (!SameFace(face, Font()))
                    SetFont(face);
            }
            SetFontColor(step.FontColor);
            SetBrushColor(step.Brush);
            draw(step);
        });
        if (!SameFace(font, Font()))
            SetFont(font);
        SetFontColor(font.Color);
        SetBrushColor(brush);
    }

    // A step of the log drawn again, with the font and colours set as it was drawn.
    PixelBox Write(const DrawingLog::Step& step)
    {
        if (step.What == DrawingLog::Step::Kind::Text)
            return WriteText(step.Left, step.Top, step.Text);
        return FillRectangle(step.Left, step.Top, step.Right, step.Bottom);
    }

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
// device pixels, the same on each, and a new picture is written only where it differs from the one showing.
//
// A new picture starts with a rectangle over the whole bitmap (a new board, or the board again after a take). If the
// picture showing started with the same rectangle, the canvas holds it: the new steps are only logged, and when the
// bitmap is next read (Complete) the log tells which steps show unchanged, at the same places. Only the others are
// written; the cover only where a step of the old picture is gone and no new step takes its place; and an unchanged
// step again only where these overlap it, in the order the picture was drawn. The bitmap then holds exactly what
// writing every step would have given. A take of a few cells thus writes the cells that move, not the whole bitmap.
//
// What has been written since the back end last showed the bitmap is kept as one box of device pixels, so that the
// back end hands the screen only that part (TakeChanges).
template <typename Picture>
class PixelCanvas : public BitmapCanvas<Picture> {
public:
    // Called when the bitmap comes to hold something not shown yet: the back end shows TakeChanges() once the event
    // at hand has been handled.
    std::function<void()> Changed;

    // Writes what is held back, and returns the part of the bitmap written since the last call, for the back end to
    // show; empty if nothing.
    PixelBox TakeChanges()
    {
        Complete();
        notified_ = false;
        return std::exchange(unshown_, {});
    }

protected:
    using BitmapCanvas<Picture>::BitmapCanvas;
    using Step = DrawingLog::Step;

    // A fill of device pixels of the bitmap, clipped to it; the box is never empty.
    virtual void Fill(const PixelBox& box, TColor color) = 0;
    // Places the text's opaque box, in the font and colours set now, with its top-left corner at logical (x, y):
    // writes the part of it within `within` (none if that is empty) and returns the device pixels the whole box
    // covers, cut to the bitmap.
    virtual PixelBox PlaceText(int x, int y, std::string_view text, const PixelBox& within) = 0;
    // A logical coordinate as the bitmap's device pixels place it.
    virtual int ToDevice(int logical) const = 0;

    // Writes what is held back. A back end calls it before it reads the bitmap's pixels.
    void Complete()
    {
        if (!holding_)
            return;
        holding_ = false;
        DrawingLog& log = this->Log();
        log.Compare();
        const Step cover = ChangedPlaces();
        // The parts to draw again: the places of the steps that changed, and of those gone, under which the cover
        // shows again unless a changed step has the very same place.
        dirty_ = changed_;
        std::sort(changed_.begin(), changed_.end(), Before);
        log.ForEachGone([&](const PixelBox& place) {
            if (place.Empty() || std::binary_search(changed_.begin(), changed_.end(), place, Before))
                return;
            Draw(cover, place);
            dirty_.push_back(place);
        });
        log.Release();
        PixelBox bounds;
        for (const PixelBox& box : dirty_)
            bounds = Bounds(bounds, box);
        if (bounds.Empty())
            return;
        bool first = true;
        this->ReplayLog([&](Step& step) {
            if (std::exchange(first, false))
                return;
            if (!step.Unchanged) {
                Draw(step, Everything);
            } else if (Overlap(step.Place, bounds)) {
                for (const PixelBox& box : dirty_)
                    if (Overlap(step.Place, box))
                        Draw(step, box);
            }
        });
        Written(bounds);
    }

    // Rectangle's picture: the box in the brush inside a black outline one logical pixel wide. Worked out in device
    // pixels, as the text boxes' corners are, so that fill, outline and text meet exactly at any density. The
    // outline is four solid bands within the box, each as wide as one logical pixel spans: a pen that wide would
    // round the box's corners.
    PixelBox FillRectangle(int left, int top, int right, int bottom) final
    {
        if (holding_)
            return {};
        return Written(DrawRectangle(left, top, right, bottom, this->BrushColor(), Everything));
    }

    PixelBox WriteText(int x, int y, std::string_view text) final
    {
        if (holding_)
            return {};
        return Written(PlaceText(x, y, text, Everything));
    }

private:
    static constexpr PixelBox Everything{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

    static bool Before(const PixelBox& a, const PixelBox& b)
    {
        return std::tie(a.Left, a.Top, a.Right, a.Bottom) < std::tie(b.Left, b.Top, b.Right, b.Bottom);
    }

    void Covering(int left, int top, int right, int bottom) final
    {
        holding_ = this->Log().Hold(left, top, right, bottom, this->BrushColor());
        if (holding_)
            Notify();
    }

    // Redrawn at another density, everything is written anew.
    void Renewing() final
    {
        holding_ = false;
        this->Log().Release();
    }

    // The cover that starts the picture, and the places of the steps after it that changed, worked out in their
    // fonts and colours.
    Step ChangedPlaces()
    {
        Step cover;
        bool first = true;
        changed_.clear();
        this->ReplayLog([&](Step& step) {
            if (std::exchange(first, false)) {
                cover = step;
            } else if (!step.Unchanged) {
                step.Place = Draw(step, {});
                changed_.push_back(step.Place);
            }
        });
        return cover;
    }

    // A step of the log, written within a part of the bitmap, with the font and colours set as it was drawn.
    PixelBox Draw(const Step& step, const PixelBox& within)
    {
        if (step.What == Step::Kind::Text)
            return PlaceText(step.Left, step.Top, step.Text, within);
        return DrawRectangle(step.Left, step.Top, step.Right, step.Bottom, step.Brush, within);
    }

    PixelBox DrawRectangle(int left, int top, int right, int bottom, TColor brush, const PixelBox& within)
    {
        const PixelBox box{ToDevice(left), ToDevice(top), ToDevice(right), ToDevice(bottom)};
        const int pen = std::max(ToDevice(1), 1);
        const int across = std::min(pen, box.Right - box.Left);
        const int down = std::min(pen, box.Bottom - box.Top);
        FillWithin(box, within, brush);
        FillWithin({box.Left, box.Top, box.Right, box.Top + down}, within, clBlack);
        FillWithin({box.Left, box.Bottom - down, box.Right, box.Bottom}, within, clBlack);
        FillWithin({box.Left, box.Top, box.Left + across, box.Bottom}, within, clBlack);
        FillWithin({box.Right - across, box.Top, box.Right, box.Bottom}, within, clBlack);
        const TSize size = this->BitmapSize();
        return Intersection(box, {0, 0, ToDevice(size.Width), ToDevice(size.Height)});
    }

    void FillWithin(const PixelBox& box, const PixelBox& within, TColor color)
    {
        if (const PixelBox part = Intersection(box, within); !part.Empty())
            Fill(part, color);
    }

    // Records pixels written, to be shown.
    PixelBox Written(const PixelBox& box)
    {
        if (!box.Empty()) {
            unshown_ = Bounds(unshown_, box);
            Notify();
        }
        return box;
    }

    void Notify()
    {
        if (!std::exchange(notified_, true) && Changed)
            Changed();
    }

    bool holding_ = false;  // the log holds the picture the bitmap shows, and what is drawn since is yet to be written
    PixelBox unshown_;
    bool notified_ = false;  // Changed has been called since the back end last took the changes
    // Scratch of Complete, kept for its memory: the places of the changed steps, and every part drawn again.
    std::vector<PixelBox> changed_;
    std::vector<PixelBox> dirty_;
};

}  // namespace plat
