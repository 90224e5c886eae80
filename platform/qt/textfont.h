// The font a canvas writes text in, looked up from the design's font and the characters it is to write, with the box
// it writes each text into.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include "platform/canvas.h"

namespace plat::qt {

struct TextFont {
    QFont Font;
    QFontMetrics Metrics;
    // A fixed-pitch font writes each character into a cell of one or two half-widths, as its encoding in the design's
    // code page takes one or two bytes; 0 for a proportional font, which writes at its own advances.
    int HalfWidth;
    int BoxHeight;
    int Baseline;
};

// The font from a family that holds the characters (MakeFont); a fixed-pitch one sized so that each of them fits its
// cells.
TextFont LookUpTextFont(const TFontSpec& wanted, const QString& characters);

}  // namespace plat::qt
