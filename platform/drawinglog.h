// What a canvas has drawn that still shows, in the order it was drawn, so that the picture can be drawn again at
// another resolution: a window moved to a screen of another pixel density, or a browser zoomed, shows the board
// drawn anew at the screen's own pixels instead of the old bitmap scaled, and shows it as it was, selection and all.
//
// Every step is opaque, so a step that covers an earlier one hides it, and the log forgets what is hidden: all of
// it when a rectangle covers the whole picture (a new board starts that way), and a step when a later one covers
// exactly its box (the same rectangle, or the same text in the same font at the same place: a cell drawn again
// when it is selected). The board's log thus holds at most a few steps per cell, however long the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"

namespace plat {

class DrawingLog {
public:
    struct Step {
        enum class Kind : std::uint8_t { Text, Rectangle };
        Kind What = Kind::Text;
        int Left = 0;  // text: its box's top-left corner; the right and bottom are 0
        int Top = 0;
        int Right = 0;
        int Bottom = 0;
        std::string Text;  // UTF-8
        TColor Brush = clWhite;
        std::size_t Font = 0;  // text: an index into the log's fonts
        TColor FontColor = clBlack;
    };

    // picture: the logical size of what the canvas draws on.
    void Rectangle(int left, int top, int right, int bottom, TColor brush, TSize picture);
    void Text(int x, int y, std::string_view text, const TFontSpec& font, TColor brush);

    // Calls draw(step, font) for every step still showing, oldest first; the font is the step's own, with its
    // colour.
    template <typename Draw>
    void Replay(Draw&& draw) const
    {
        for (const std::optional<Step>& step : steps_) {
            if (!step)
                continue;
            TFontSpec font = step->What == Step::Kind::Text ? fonts_[step->Font] : TFontSpec{};
            font.Color = step->FontColor;
            draw(*step, font);
        }
    }

    // The number of steps still showing.
    std::size_t Size() const { return live_; }

private:
    struct Key {
        Step::Kind What;
        int Left, Top, Right, Bottom;
        std::string Text;
        std::size_t Font;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    void Add(Step step);
    void Clear();
    // Drops the hidden steps' places once they outnumber the live ones.
    void Compact();
    std::size_t FontIndex(const TFontSpec& font);

    std::vector<std::optional<Step>> steps_;
    std::unordered_map<Key, std::size_t, KeyHash> latest_;  // where the step with that box is in steps_
    std::vector<TFontSpec> fonts_;  // every font text was written in, colour aside
    std::size_t live_ = 0;
};

}  // namespace plat
