// The width of text in a fixed-pitch font: the one rule by which every back end's canvas lays out the board's text,
// whatever face stands in for the design's.
#pragma once

#include <string_view>

#include "platform/utf8.h"

namespace plat {

// How many half-width columns a character takes: as many as the bytes of its form in Shift-JIS, the code page the
// design writes in, which takes one for ASCII and the half-width katakana and two for every other character.
int HalfWidthsOf(char32_t c);
// The same for a character read from UTF-8 text: a byte that starts no character takes one.
int HalfWidthsOf(const utf8::Character& c);

// The half-width column of a fixed-pitch font whose character cell is cellHeight pixels high: 5/11 of it, so that
// the board's font, 22 high, writes each full-width mark 20 wide, one column of the board, and a deal's cells meet
// edge to edge. Every face is given columns of these proportions, whatever its own, so that the grid is the same in
// every face. No cell gives no column.
int HalfWidthFor(int cellHeight);

// The width of a UTF-8 text's box in a fixed-pitch font whose character cell is cellHeight pixels high: its
// half-width columns.
int FixedPitchWidth(std::string_view text, int cellHeight);

}  // namespace plat
