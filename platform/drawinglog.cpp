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
    if (Covers(left, top, right, bottom, picture))
        Clear();
    Add(RectangleRecord(left, top, right, bottom, brush));
}

DrawingLog::Record DrawingLog::RectangleRecord(int left, int top, int right, int bottom, TColor brush)
{
    Record record;
    record.What = Step::Kind::Rectangle;
    record.Left = left;
    record.Top = top;
    record.Right = right;
    record.Bottom = bottom;
    record.Brush = brush;
    return record;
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
    tidy_ = false;
    if (steps_.size() >= forgetAt_)
        ForgetHidden();
}

void DrawingLog::Clear()
{
    // The size at which to forget stays: the next picture is likely to be drawn like this one.
    steps_.clear();
    texts_.clear();
}

std::size_t DrawingLog::EmptyTable(std::size_t entries)
{
    // At most half full, so that a probe ends soon at an empty slot.
    std::size_t slots = 64;
    while (slots < 2 * entries)
        slots *= 2;
    seen_.assign(slots, 0);
    return slots - 1;
}

template <typename Same>
std::size_t DrawingLog::Find(const std::vector<Record>& records, const Record& r, std::uint64_t hash,
                             std::size_t mask, Same&& same) const
{
    // The table takes the low bits: fold the high ones into them.
    std::size_t slot = static_cast<std::size_t>((hash ^ hash >> 32) * 0x9E3779B97F4A7C15ull >> 16) & mask;
    while (seen_[slot] != 0 && !same(records[seen_[slot] - 1], r))
        slot = (slot + 1) & mask;
    return slot;
}

namespace {

// Two steps cover the same box when they agree in kind, corners, text and font: a text compares by its key, a font
// by its number.
template <typename Record>
std::uint64_t BoxHash(const Record& r)
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    h = Mix(h, static_cast<std::uint64_t>(r.What));
    for (const int n : {r.Left, r.Top, r.Right, r.Bottom})
        h = Mix(h, static_cast<unsigned>(n));
    h = Mix(h, r.Text);
    return Mix(h, r.Font);
}

template <typename Record>
bool SameBox(const Record& a, const Record& b)
{
    return a.What == b.What && a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom &&
           a.Text == b.Text && a.Font == b.Font;
}

// The same box in the same colours: the same pixels.
template <typename Record>
bool SameStep(const Record& a, const Record& b)
{
    return SameBox(a, b) && a.Brush == b.Brush && a.FontColor == b.FontColor;
}

}  // namespace

void DrawingLog::ForgetHidden()
{
    if (tidy_)
        return;
    tidy_ = true;
    const std::size_t mask = EmptyTable(steps_.size());
    // Newest first: a step is hidden when a step of its box has been seen already, which is a later one.
    bool anyHidden = false;
    for (std::size_t i = steps_.size(); i-- > 0;) {
        Record& r = steps_[i];
        const std::size_t slot = Find(steps_, r, BoxHash(r), mask, SameBox<Record>);
        r.Hidden = seen_[slot] != 0;
        anyHidden |= r.Hidden;
        if (!r.Hidden)
            seen_[slot] = static_cast<std::uint32_t>(i + 1);
    }
    if (anyHidden)
        std::erase_if(steps_, [](const Record& record) { return record.Hidden; });
    // Forget again once the hidden steps could outnumber the showing ones.
    forgetAt_ = 2 * steps_.size() + 64;
}

bool DrawingLog::Hold(int left, int top, int right, int bottom, TColor brush)
{
    const Record cover = RectangleRecord(left, top, right, bottom, brush);
    // A picture held already is still the bitmap's: the steps since are yet to be written.
    if (!held_.empty()) {
        if (SameStep(held_.front(), cover))
            return true;
        held_.clear();
        return false;
    }
    ForgetHidden();
    if (steps_.empty() || !SameStep(steps_.front(), cover) ||
        std::any_of(steps_.begin(), steps_.end(), [](const Record& r) { return (r.Text & LongText) != 0; }))
        return false;
    held_.swap(steps_);
    return true;
}

void DrawingLog::Compare()
{
    ForgetHidden();
    // The held steps are one to a box, as the steps showing now are: a step showing now has at most one equal.
    const std::size_t mask = EmptyTable(held_.size());
    for (std::size_t i = 0; i < held_.size(); ++i) {
        held_[i].Hidden = false;
        seen_[Find(held_, held_[i], BoxHash(held_[i]), mask, SameStep<Record>)] = static_cast<std::uint32_t>(i + 1);
    }
    // Each cover is the other's. Unchanged steps must also keep their order: where two of them overlap, the later
    // one shows, and a step drawn in a new order is drawn again.
    std::size_t last = 0;
    for (std::size_t i = 1; i < steps_.size(); ++i) {
        Record& r = steps_[i];
        const std::uint32_t found = seen_[Find(held_, r, BoxHash(r), mask, SameStep<Record>)];
        r.Unchanged = found > last + 1;
        if (r.Unchanged) {
            last = found - 1;
            r.Place = held_[last].Place;
            held_[last].Hidden = true;
        }
    }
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
