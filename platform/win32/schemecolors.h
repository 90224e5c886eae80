// The colours the windows show: the design's, with its system colours looked up in the desktop's colour scheme of
// the moment, and the labels' text kept readable on their fills in a high-contrast scheme.
#pragma once

#include "platform/colors.h"
#include "platform/win32/winapi.h"

namespace plat::win32 {

// A colour of the design as GDI is to show it now: a system colour (colors.h) as the scheme has it.
COLORREF ShownColor(TColor color);

// The text on the system's face colour, the colour the scheme pairs with it.
COLORREF FaceTextColor();

// Whether the user has chosen a high-contrast scheme.
bool HighContrast();

// A label's caption on its fill: the scheme's face text on the face colour; on a designed fill the designed text,
// which a high-contrast scheme makes readable (ReadableTextOn).
COLORREF LabelTextColor(TColor fill, TColor designedText);

}  // namespace plat::win32
