// The one width of fixed-pitch text that every back end's canvas lays the board out by: each mark and each blank
// one column of the board in the board's font, whatever face stands in for the design's.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/geometry.h"
#include "platform/textwidth.h"

namespace {

constexpr int BoardCell = 22;  // the board font's character cell (ui/PlimsaU.cpp)

TEST(TextWidth, EveryMarkAndTheBlankAreOneColumnOfTheBoard)
{
    for (const char* text : {"★", "●", "◆", "■", "▲", "▼", "  "})
        EXPECT_EQ(plat::FixedPitchWidth(text, BoardCell), game::CellWidth) << text;
}

// Characters take one half-width column or two, as their Shift-JIS form takes one byte or two; a byte that starts
// no character takes one.
TEST(TextWidth, HalfWidthColumnsFollowTheCodePage)
{
    const int half = plat::HalfWidthFor(BoardCell);
    const struct {
        const char* What;
        std::string Text;
        int Columns;
    } cases[] = {
        {"nothing", "", 0},
        {"ASCII", "0-9", 3},
        {"the last ASCII", "\x7F", 1},
        {"the first character beyond ASCII", "\xC2\x80", 2},
        {"kana and kanji", "サイズ個", 8},
        {"full-width digits", "２４６", 6},
        {"the first half-width katakana", "\uFF61", 1},
        {"the last half-width katakana", "\uFF9F", 1},
        {"the full-width form before them", "\uFF60", 2},
        {"the half-width form after them", "\uFFA0", 2},
        {"a mark between two spaces", " ★ ", 4},
        {"a stray byte", "\xFF", 1},
        {"a character cut short", "\xE2\x98", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::FixedPitchWidth(c.Text, BoardCell), c.Columns * half) << c.What;
}

TEST(TextWidth, NoCellHeightGivesANegativeWidthOrOverflows)
{
    const struct {
        int Cell;
        int HalfWidth;
    } cases[] = {{BoardCell, 10}, {11, 5}, {12, 5}, {1, 0}, {0, 0}, {-22, 0}, {INT_MIN, 0}, {INT_MAX, 976128930}};
    for (const auto& c : cases)
        EXPECT_EQ(plat::HalfWidthFor(c.Cell), c.HalfWidth) << c.Cell;
    EXPECT_EQ(plat::FixedPitchWidth(std::string(1000, '\xFF'), INT_MAX), INT_MAX);
}

}  // namespace
