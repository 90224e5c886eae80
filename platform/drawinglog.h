// What a canvas has drawn that still shows, in the order it was drawn, so that the picture can be drawn again at
// another resolution: a window moved to a screen of another pixel density, or a browser zoomed, shows the board
// drawn anew at the screen's own pixels instead of the old bitmap scaled, and shows it as it was, selection and all.
//
// Every step is opaque, so a step that covers an earlier one hides it, and the log forgets what is hidden: all of
// it when a rectangle covers the whole picture (a new board starts that way), and a step when a later one covers
// exactly its box (the same rectangle, or the same text in the same font at the same place: a cell drawn again
// when it is selected). The board's log thus holds at most a few steps per cell, however long the game.
//
// Every draw call passes through here, and the picture is drawn again rarely, so drawing costs the least: a step is
// a plain record appended to a vector (its text packed into an integer, its font a number), and nothing is looked
// up then. The steps hidden by a later one of the same box are found and forgotten all at once, when the log has
// grown to twice what showed the last time, and before a replay: one pass from the newest step back, through an
// open-addressed table of the boxes seen. Between two such passes most steps of a board are forgotten wholesale by
// the next full cover, without being looked at. The log keeps its memory when it forgets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
        std::string_view Text;  // UTF-8; valid during the call it is passed to
        TColor Brush = clWhite;
        TColor FontColor = clBlack;
    };

    // The number the log lists this face under (name, height and pitch; the colour aside), listing it if new.
    std::uint32_t Face(const TFontSpec& font);

    // picture: the logical size of what the canvas draws on. face: a number from Face().
    void Rectangle(int left, int top, int right, int bottom, TColor brush, TSize picture);
    void Text(int x, int y, std::string_view text, std::uint32_t face, TColor fontColor, TColor brush);

    // Calls draw(step, font) for every step still showing, oldest first; the font is the step's own, with its
    // colour.
    template <typename Draw>
    void Replay(Draw&& draw)
    {
        ForgetHidden();
        for (const Record& record : steps_) {
            Step step{record.What, record.Left, record.Top, record.Right, record.Bottom, {}, record.Brush,
                      record.FontColor};
            char shortText[ShortText];
            TFontSpec font;
            if (record.What == Step::Kind::Text) {
                step.Text = TextOf(record.Text, shortText);
                font = fonts_[record.Font];
            }
            font.Color = record.FontColor;
            draw(step, font);
        }
    }

    // The number of steps still showing.
    std::size_t Size()
    {
        ForgetHidden();
        return steps_.size();
    }

private:
    // A text of up to this many bytes (a glyph, or a few) is kept in the record itself, packed with its length into
    // one integer; a longer one is listed once in texts_ and the record holds its place there.
    static constexpr std::size_t ShortText = 7;
    static constexpr std::uint64_t LongText = std::uint64_t{1} << 63;

    // A step as the log keeps it: its text packed or listed, its font listed.
    struct Record {
        Step::Kind What = Step::Kind::Text;
        bool Hidden = false;  // found hidden, to be dropped by the pass under way
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        std::uint64_t Text = 0;  // text: see TextKey
        std::uint32_t Font = 0;  // text: an index into fonts_
        TColor Brush = clWhite;
        TColor FontColor = clBlack;
    };

    void Add(const Record& record);
    void Clear();
    // Drops every step that a later step of the same box hides, keeping the order of the rest.
    void ForgetHidden();
    // The text packed into an integer, or LongText with its index in texts_.
    std::uint64_t TextKey(std::string_view text);
    // The text back from its key; a short one is unpacked into the buffer.
    std::string_view TextOf(std::uint64_t key, char (&buffer)[ShortText]) const;

    std::vector<Record> steps_;
    std::size_t forgetAt_ = 64;  // the size of steps_ at which the hidden steps are forgotten
    // The boxes seen in a pass of ForgetHidden: each slot 0 when empty, or 1 + the index of a step in steps_.
    std::vector<std::uint32_t> seen_;
    // Every long text written since the log was last cleared, and every font text was written in, colour aside.
    std::vector<std::string> texts_;
    std::vector<TFontSpec> fonts_;
};

}  // namespace plat
