// Maps the design's font face names to installed faces that hold the text to show, and its heights to pixel sizes.
#pragma once

#include <functional>

#include <QFont>
#include <QString>
#include <QStringList>

#include "platform/canvas.h"

namespace plat::qt {

// What the mapping needs to know of the installed fonts. InstalledFonts() asks Qt's font database; tests pass their
// own, for instance one without the Japanese faces.
struct FontCatalog {
    QStringList Families;  // installed families
    std::function<bool(const QString& family)> IsFixedPitch;
    // How many of the characters the family has glyphs for.
    std::function<qsizetype(const QString& family, const QList<char32_t>& characters)> CountGlyphs;
};

// The fonts of this machine, as Qt's font database lists them. A family has a glyph when its own character map
// has one, without borrowing from other faces.
const FontCatalog& InstalledFonts();

// The families to ask Qt for. Candidates are the installed preferred families in their order, then the other
// installed families, the fixed-pitch ones first when fixedPitch is asked for. The first candidate with a glyph for
// every character of text is chosen; when none has them all, the first of those that have the most, and Qt's
// per-character fallback finds the rest; when no candidate has any, the preferred list stays as it is.
QStringList ChooseFamilies(const QStringList& preferred, bool fixedPitch, const QString& text,
                           const FontCatalog& catalog);

// The preferred installed families for a design face name ("明朝", "ＭＳ 明朝", "ＭＳ Ｐゴシック"), before any
// check of what they hold: its stand-ins (platform/faceorder.h). fontconfig does not alias these names on Linux;
// without them the marks would come out in a Latin face.
QStringList PreferredFamilies(const std::string& faceName, bool fixedPitch);

// The families for a design face that is to show text, chosen from the installed fonts once per face, pitch and
// text and remembered for the rest of the run: looking through every installed family is slow, start-up is not.
QStringList FamiliesFor(const std::string& faceName, bool fixedPitch, const QString& text);

// A QFont for the wanted font, in a family that holds text: a positive height is the whole character cell (ascent +
// descent), a negative one the character height without internal leading. The height is never 0.
QFont MakeFont(const TFontSpec& wanted, const QString& text = {});

}  // namespace plat::qt
