// The log of what a canvas has drawn that still shows.
#include "platform/drawinglog.h"

#include <functional>
#include <utility>

namespace plat {

std::size_t DrawingLog::KeyHash::operator()(const Key& k) const
{
    std::size_t h = std::hash<std::string>()(k.Text) ^ (static_cast<std::size_t>(k.What) << 1) ^ (k.Font << 3);
    for (const int n : {k.Left, k.Top, k.Right, k.Bottom})
        h = h * 0x100000001B3ull ^ static_cast<std::size_t>(static_cast<unsigned>(n));
    return h;
}

void DrawingLog::Rectangle(int left, int top, int right, int bottom, TColor brush, TSize picture)
{
    if (left <= 0 && top <= 0 && right >= picture.Width && bottom >= picture.Height)
        Clear();
    Step step;
    step.What = Step::Kind::Rectangle;
    step.Left = left;
    step.Top = top;
    step.Right = right;
    step.Bottom = bottom;
    step.Brush = brush;
    Add(std::move(step));
}

void DrawingLog::Text(int x, int y, std::string_view text, const TFontSpec& font, TColor brush)
{
    Step step;
    step.What = Step::Kind::Text;
    step.Left = x;
    step.Top = y;
    step.Text = std::string(text);
    step.Brush = brush;
    step.Font = FontIndex(font);
    step.FontColor = font.Color;
    Add(std::move(step));
}

void DrawingLog::Add(Step step)
{
    Key key{step.What, step.Left, step.Top, step.Right, step.Bottom, step.Text, step.Font};
    const auto [place, added] = latest_.try_emplace(std::move(key), steps_.size());
    if (!added) {
        // The new step covers the old one's box exactly: the old one no longer shows.
        steps_[place->second].reset();
        place->second = steps_.size();
        --live_;
    }
    steps_.emplace_back(std::move(step));
    ++live_;
    Compact();
}

void DrawingLog::Clear()
{
    steps_.clear();
    latest_.clear();
    live_ = 0;
}

void DrawingLog::Compact()
{
    if (steps_.size() < 2 * live_ + 64)
        return;
    std::vector<std::optional<Step>> live;
    live.reserve(live_);
    for (std::optional<Step>& step : steps_)
        if (step)
            live.push_back(std::move(step));
    steps_ = std::move(live);
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const Step& s = *steps_[i];
        latest_[{s.What, s.Left, s.Top, s.Right, s.Bottom, s.Text, s.Font}] = i;
    }
}

std::size_t DrawingLog::FontIndex(const TFontSpec& font)
{
    for (std::size_t i = fonts_.size(); i-- > 0;)
        if (fonts_[i].Name == font.Name && fonts_[i].Height == font.Height && fonts_[i].FixedPitch == font.FixedPitch)
            return i;
    fonts_.push_back(font);
    return fonts_.size() - 1;
}

}  // namespace plat
