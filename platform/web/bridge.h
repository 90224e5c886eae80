// The page's side of the web back end: the functions that the widgets' script (widgets/) gives the C++ code. Every
// control is named by the number the host gives its element; texts are UTF-8; colours are TColor values (0x00BBGGRR).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/colors.h"

namespace plat::web {
// The caption of the error box's one button.
inline constexpr const char* ErrorBoxButton = "OK";
}  // namespace plat::web

extern "C" {

// The window and its controls.
void plimsa_web_form(const char* caption, plat::TColor color);
void plimsa_web_panel(int id, int parent);
void plimsa_web_image(int id, int parent);
void plimsa_web_button(int id, int parent);
void plimsa_web_radio_group(int id, int parent, const char* caption, const char* items, int columns, int checked);
// A radio item's cell in its group's grid, from 0.
void plimsa_web_item_place(int id, int index, int column, int row);
void plimsa_web_label(int id, int parent);
// What a screen reader is told of a control (id -1: the window): its ARIA role, name, description and the keys that
// press it; an empty text is none.
void plimsa_web_accessible(int id, const char* role, const char* name, const char* description, const char* keys);
void plimsa_web_font(int id, const char* family, int height);
void plimsa_web_bounds(int id, int left, int top, int width, int height);
// A caption in three parts: the accelerator letter, underlined, stands between the other two. captionTop places a
// label's caption within the label.
void plimsa_web_caption(int id, const char* before, const char* accelerator, const char* after, int captionTop);
void plimsa_web_color(int id, plat::TColor color);
void plimsa_web_item_index(int id, int index);
// item: in a radio group, the item that takes the focus; -1 for any other control.
void plimsa_web_focus(int id, int item);
void plimsa_web_client_size(int width, int height);
void plimsa_web_show();
void plimsa_web_closed();
// Screen readers are to say this once, now, wherever the focus is.
void plimsa_web_announce(const char* text);
// The height of a line of text in a font, in CSS pixels: its ascent plus descent.
int plimsa_web_text_height(const char* family, int height);

// The board image's grid of cells, laid over its canvas for assistive technology, made anew for each shape: the
// top-left cell at (left, top), every cell width x height, in the image's logical pixels (the window's CSS pixels),
// columns x rows of them.
void plimsa_web_grid(int id, int left, int top, int width, int height, int columns, int rows);
// One cell of the grid as a screen reader is told of it: its name, its place as said, and whether it is selected.
void plimsa_web_cell(int id, int column, int row, const char* name, const char* place, int selected);
// The native focus to a cell's element.
void plimsa_web_focus_cell(int id, int column, int row);
// The ring that shows the keyboard's cursor, over the board's canvas and never in it: count boxes of five numbers
// each, its left, top, right and bottom edges in the bitmap's device pixels (right and bottom beyond the box) and
// its colour; none clears it.
void plimsa_web_ring(const int* boxes, int count);

// The modal error box, with its one button.
void plimsa_web_error(const char* caption, const char* message, const char* button);

// The board image's bitmap: its canvas element, made at a logical size; returns the screen's device pixel ratio,
// which the bitmap holds its pixels at.
double plimsa_web_bitmap(int id, int width, int height);
// Shows the part x, y, w, h of the bitmap's pixels (width x height device pixels, RGBA bytes) on its canvas.
void plimsa_web_present(const std::uint32_t* pixels, int width, int height, int x, int y, int w, int h);

// Text as the page's renderer draws it: the board's font, and opaque text boxes drawn in it.
// plimsa_web_text_box_height gives the height of the font's character cell, every box's, in logical pixels;
// plimsa_web_text_width the width of a text, rounded to logical pixels; plimsa_web_text_box draws a text centred in a
// box width logical pixels wide, at the bitmap's ratio, on deviceWidth x deviceHeight device pixels (the box's
// background fills them all), and copies them to pixels.
void plimsa_web_canvas_font(const char* family, int height);
int plimsa_web_text_box_height();
int plimsa_web_text_width(const char* text, std::size_t length);
void plimsa_web_text_box(const char* text, std::size_t length, plat::TColor color, plat::TColor brush, int width,
                         int deviceWidth, int deviceHeight, std::uint32_t* pixels);
}
