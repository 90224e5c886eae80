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
//
// Each step also keeps the device pixels it wrote (its place), for a canvas that draws only what changed: when a new
// picture starts with the same full cover as the one showing, the canvas holds the picture showing (Hold), lets the
// new steps be logged without writing them, and then asks the log which steps show unchanged (Compare): the same
// step, in the same order relative to the other unchanged ones, so that wherever they overlap the same one is on top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/pixels.h"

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
        // The device pixels the step wrote, cut to the bitmap; the canvas sets it as it writes the step.
        PixelBox Place;
        // Found by Compare: the step showed in the held picture, unchanged, at this place.
        bool Unchanged = false;
    };

    // The number the log lists this face under (name, height and pitch; the colour aside), listing it if new.
    std::uint32_t Face(const TFontSpec& font);

    // Whether a rectangle covers the whole picture, the logical size of what the canvas draws on.
    static bool Covers(int left, int top, int right, int bottom, TSize picture)
    {
        return left <= 0 && top <= 0 && right >= picture.Width && bottom >= picture.Height;
    }

    // picture: the logical size of what the canvas draws on. face: a number from Face().
    void Rectangle(int left, int top, int right, int bottom, TColor brush, TSize picture);
    void Text(int x, int y, std::string_view text, std::uint32_t face, TColor fontColor, TColor brush);

    // The place of the step just logged.
    void PlaceLast(const PixelBox& place) { steps_.back().Place = place; }

    // Calls draw(step, face) for every step still showing, oldest first; the face is the step's font but for its
    // colour, which is the step's FontColor, and one object for each face (none for a rectangle). The step's place is
    // kept as draw leaves it.
    template <typename Draw>
    void Replay(Draw&& draw)
    {
        ForgetHidden();
        static const TFontSpec none;
        for (Record& record : steps_) {
            Step step{record.What,  record.Left,      record.Top,   record.Right,    record.Bottom, {},
                      record.Brush, record.FontColor, record.Place, record.Unchanged};
            char shortText[ShortText];
            const TFontSpec* face = &none;
            if (record.What == Step::Kind::Text) {
                step.Text = TextOf(record.Text, shortText);
                face = &fonts_[record.Font];
            }
            draw(step, *face);
            record.Place = step.Place;
        }
    }

    // ---- Drawing only what changed ----
    // A rectangle is about to cover the whole picture: the steps showing become the held picture, to be compared with
    // what is drawn over it, if they start with this very rectangle (the picture under them is then the same) and
    // hold no long text (whose list the cover clears). With a picture held already, the held one stays if it starts
    // with this rectangle, and is forgotten if not (the bitmap is to be written whole). Returns whether a picture is
    // held.
    bool Hold(int left, int top, int right, int bottom, TColor brush);
    // Marks the steps showing now Unchanged, with their places, where the held picture showed them so.
    void Compare();
    // Calls gone(place) for every step of the held picture, cover aside, that shows no more.
    template <typename Gone>
    void ForEachGone(Gone&& gone) const
    {
        for (std::size_t i = 1; i < held_.size(); ++i)
            if (!held_[i].Hidden)
                gone(held_[i].Place);
    }
    // Forgets the held picture.
    void Release() { held_.clear(); }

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
        PixelBox Place;
        bool Unchanged = false;
    };

    static Record RectangleRecord(int left, int top, int right, int bottom, TColor brush);
    void Add(const Record& record);
    void Clear();
    // Drops every step that a later step of the same box hides, keeping the order of the rest.
    void ForgetHidden();
    // An empty table of at least twice as many slots as entries, its mask returned.
    std::size_t EmptyTable(std::size_t entries);
    // The slot of the table (seen_) where a record equal to r by `same` sits, or the empty slot where it would go.
    template <typename Same>
    std::size_t Find(const std::vector<Record>& records, const Record& r, std::uint64_t hash, std::size_t mask,
                     Same&& same) const;
    // The text packed into an integer, or LongText with its index in texts_.
    std::uint64_t TextKey(std::string_view text);
    // The text back from its key; a short one is unpacked into the buffer.
    std::string_view TextOf(std::uint64_t key, char (&buffer)[ShortText]) const;

    std::vector<Record> steps_;
    // The picture a canvas holds while it draws a new one (Hold). In a pass of Compare, Hidden marks a held step
    // found unchanged.
    std::vector<Record> held_;
    std::size_t forgetAt_ = 64;  // the size of steps_ at which the hidden steps are forgotten
    bool tidy_ = true;           // no step has been added since the hidden ones were last forgotten
    // The steps seen in a pass of ForgetHidden or Compare: each slot 0 when empty, or 1 + the index of a step.
    std::vector<std::uint32_t> seen_;
    // Every long text written since the log was last cleared, and every font text was written in, colour aside.
    std::vector<std::string> texts_;
    std::vector<TFontSpec> fonts_;
};

}  // namespace plat
