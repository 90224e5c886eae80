// The log of what a canvas has drawn that still shows.
#include "platform/drawinglog.h"

#include <algorithm>

namespace plat {

namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t n)
{
    h = (h ^ n) * 0x100000001B3ull;
    return h ^ (h >> 29);
}

}  // namespace

std::uint32_t DrawingLog::Face(const TFontSpec& font)
{
    for (std::size_t i = fonts_.size(); i-- > 0;)
        if (fonts_[i].Name == font.Name && fonts_[i].Height == font.Height && fonts_[i].FixedPitch == font.FixedPitch)
            return static_cast<std::uint32_t>(i);
    fonts_.push_back(font);
    return static_cast<std::uint32_t>(fonts_.size() - 1);
}

void DrawingLog::Rectangle(int left, int top, int right, int bottom, TColor brush, TSize picture)
{
    if (left <= 0 && top <= 0 && right >= picture.Width && bottom >= picture.Height)
        Clear();
    Record record;
    record.What = Step::Kind::Rectangle;
    record.Left = left;
    record.Top = top;
    record.Right = right;
    record.Bottom = bottom;
    record.Brush = brush;
    Add(record);
}

void DrawingLog::Text(int x, int y, std::string_view text, std::uint32_t face, TColor fontColor, TColor brush)
{
    Record record;
    record.What = Step::Kind::Text;
    record.Left = x;
    record.Top = y;
    record.Text = TextKey(text);
    record.Font = face;
    record.Brush = brush;
    record.FontColor = fontColor;
    Add(record);
}

void DrawingLog::Add(const Record& record)
{
    steps_.push_back(record);
    if (steps_.size() >= forgetAt_)
        ForgetHidden();
}

void DrawingLog::Clear()
{
    // The size at which to forget stays: the next picture is likely to be drawn like this one.
    steps_.clear();
    texts_.clear();
}

void DrawingLog::ForgetHidden()
{
    // A table at most half full, so that a probe ends soon at an empty slot.
    std::size_t slots = 64;
    while (slots < 2 * steps_.size())
        slots *= 2;
    seen_.assign(slots, 0);
    const std::size_t mask = slots - 1;

    // Newest first: a step is hidden when a step of its box has been seen already, which is a later one.
    bool anyHidden = false;
    for (std::size_t i = steps_.size(); i-- > 0;) {
        Record& r = steps_[i];
        // Two steps cover the same box when they agree in all of these; a text compares by its key, a font by its
        // number.
        std::uint64_t h = 0xCBF29CE484222325ull;
        h = Mix(h, static_cast<std::uint64_t>(r.What));
        for (const int n : {r.Left, r.Top, r.Right, r.Bottom})
            h = Mix(h, static_cast<unsigned>(n));
        h = Mix(h, r.Text);
        h = Mix(h, r.Font);
        // The table takes the low bits: fold the high ones into them.
        std::size_t slot = static_cast<std::size_t>((h ^ h >> 32) * 0x9E3779B97F4A7C15ull >> 16) & mask;
        r.Hidden = false;
        for (;; slot = (slot + 1) & mask) {
            if (seen_[slot] == 0) {
                seen_[slot] = static_cast<std::uint32_t>(i + 1);
                break;
            }
            const Record& later = steps_[seen_[slot] - 1];
            if (later.What == r.What && later.Left == r.Left && later.Top == r.Top && later.Right == r.Right &&
                later.Bottom == r.Bottom && later.Text == r.Text && later.Font == r.Font) {
                r.Hidden = anyHidden = true;
                break;
            }
        }
    }
    if (anyHidden)
        std::erase_if(steps_, [](const Record& record) { return record.Hidden; });
    // Forget again once the hidden steps could outnumber the showing ones.
    forgetAt_ = 2 * steps_.size() + 64;
}

std::uint64_t DrawingLog::TextKey(std::string_view text)
{
    if (text.size() <= ShortText) {
        std::uint64_t key = static_cast<std::uint64_t>(text.size()) << 56;
        for (std::size_t i = 0; i < text.size(); ++i)
            key |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << 8 * i;
        return key;
    }
    for (std::size_t i = texts_.size(); i-- > 0;)
        if (texts_[i] == text)
            return LongText | i;
    texts_.emplace_back(text);
    return LongText | (texts_.size() - 1);
}

std::string_view DrawingLog::TextOf(std::uint64_t key, char (&buffer)[ShortText]) const
{
    if (key & LongText)
        return texts_[static_cast<std::size_t>(key & ~LongText)];
    const std::size_t size = static_cast<std::size_t>(key >> 56);
    for (std::size_t i = 0; i < size; ++i)
        buffer[i] = static_cast<char>(key >> 8 * i & 0xFF);
    return {buffer, size};
}

}  // namespace plat
