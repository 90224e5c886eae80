// The font a canvas writes text in: the design's font in a family that holds the characters, a fixed-pitch one fitted
// into the half-width columns of its cell.
#include "platform/qt/textfont.h"

#include <algorithm>

#include "platform/qt/fonts.h"
#include "platform/textwidth.h"

namespace plat::qt {

namespace {

// Shrinks the font until each of the characters is no wider than its cells. Spaces leave no ink to cut off, and
// a Latin face's are wider than half a cell: heeding them would shrink the marks for nothing.
void FitIntoCells(QFont& font, const QString& characters, int halfWidth)
{
    const QList<uint> codes = characters.toUcs4();
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        return std::all_of(codes.begin(), codes.end(), [&](uint c) {
            const char32_t character = c;
            return QChar::isSpace(c) ||
                   metrics.horizontalAdvance(QString::fromUcs4(&character, 1)) <= HalfWidthsOf(c) * halfWidth;
        });
    };
    while (font.pixelSize() > 1 && !fits())
        font.setPixelSize(font.pixelSize() - 1);
}

}  // namespace

TextFont LookUpTextFont(const TFontSpec& wanted, const QString& characters)
{
    QFont font = MakeFont(wanted, characters);
    if (!wanted.FixedPitch) {
        const QFontMetrics metrics(font);
        return {font, metrics, 0, metrics.height(), metrics.ascent()};
    }
    // A positive height is the character cell, which the face's own may fall short of; a negative one leaves the
    // cell to the face. The glyphs sit in the middle of the cell. Each face is sized into half-width columns of the
    // one width (textwidth.h), so that a face with another cell (Noto CJK's is nearly 1.5 em high, a Latin
    // fixed-pitch face's marks are half-width) still covers the same grid.
    const int boxHeight = std::max(wanted.Height, QFontMetrics(font).height());
    const int halfWidth = HalfWidthFor(boxHeight);
    FitIntoCells(font, characters, halfWidth);
    const QFontMetrics metrics(font);
    return {font, metrics, halfWidth, boxHeight, metrics.ascent() + (boxHeight - metrics.height()) / 2};
}

}  // namespace plat::qt
