// Maps the design's font face names to installed faces and its font heights to Qt pixel sizes.
#pragma once

#include <QFont>
#include <QStringList>

#include "platform/canvas.h"

namespace plat {

// Installed families to try, best first, for a design face name ("明朝", "ＭＳ 明朝", "ＭＳ Ｐゴシック"). fontconfig
// does not alias these names on Linux; without the mapping the marks would come out in a Latin face.
QStringList FamiliesFor(const std::string& faceName, bool fixedPitch);

// A QFont for the spec: a positive height is the whole character cell (ascent + descent), a negative one the
// character height without internal leading.
QFont MakeFont(const TFontSpec& spec);

}  // namespace plat
