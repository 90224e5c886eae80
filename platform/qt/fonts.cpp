// Face-name mapping, the choice of an installed family that holds the text, and height conversion.
#include "platform/qt/fonts.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>

#include "platform/faceorder.h"

namespace plat::qt {

namespace {

// The font MakeFont is making, before it has a family. The character maps are read through a font of the same size,
// pitch and hinting: its engine is the one the chosen family then draws with, where a font of any other size would
// load an engine for the check alone.
QFont& FontBeingMade()
{
    static QFont font;
    return font;
}

// The family's own character map: Qt's engine for a font is a list of faces, the family's own first and then the
// ones it borrows missing characters from, and QRawFont takes the first. A name the database does not list would be
// matched to some other face, which proves nothing, so it gets no font at all; the list read once is asked rather
// than QFontDatabase::hasFamily, which has fontconfig resolve the name every time.
QRawFont RawFontOf(const QString& family)
{
    if (!InstalledFonts().Families.contains(family))
        return {};
    QFont font = FontBeingMade();
    font.setFamilies({family});
    return QRawFont::fromFont(font);
}

// Reading a family's character map means loading the font, so every answer is kept: the window's two caption
// fonts ask the same characters of the same families.
qsizetype CountRawGlyphs(const QString& family, const QList<char32_t>& characters)
{
    static std::map<QString, std::map<char32_t, bool>> known;
    std::map<char32_t, bool>& glyphs = known[family];
    std::optional<QRawFont> raw;
    qsizetype count = 0;
    for (const char32_t c : characters) {
        auto found = glyphs.find(c);
        if (found == glyphs.end()) {
            if (!raw)
                raw = RawFontOf(family);
            found = glyphs.emplace(c, raw->isValid() && raw->supportsCharacter(c)).first;
        }
        count += found->second;
    }
    return count;
}

FontCatalog ReadInstalledFonts()
{
    FontCatalog catalog;
    catalog.Families = QFontDatabase::families();
    catalog.IsFixedPitch = [](const QString& family) { return QFontDatabase::isFixedPitch(family); };
    catalog.CountGlyphs = CountRawGlyphs;
    return catalog;
}

// The installed families in the order they are tried: the preferred ones in their order, then the others,
// fixed-pitch ones first when asked for, each group in the database's own (alphabetical) order, so that the
// choice is the same on every start.
QStringList Candidates(const QStringList& preferred, bool fixedPitch, const FontCatalog& catalog)
{
    QStringList candidates;
    for (const QString& family : preferred)
        if (catalog.Families.contains(family) && !candidates.contains(family))
            candidates.append(family);
    QStringList others;
    for (const QString& family : catalog.Families)
        if (!preferred.contains(family))
            others.append(family);
    if (fixedPitch)
        std::stable_partition(others.begin(), others.end(), catalog.IsFixedPitch);
    return candidates + others;
}

}  // namespace

const FontCatalog& InstalledFonts()
{
    static const FontCatalog catalog = ReadInstalledFonts();
    return catalog;
}

QStringList ChooseFamilies(const QStringList& preferred, bool fixedPitch, const QString& text,
                           const FontCatalog& catalog)
{
    const QList<uint> codes = text.toUcs4();
    const QList<char32_t> needed(codes.begin(), codes.end());
    if (needed.isEmpty())
        return preferred;
    QString best;
    qsizetype bestCount = 0;
    for (const QString& family : Candidates(preferred, fixedPitch, catalog)) {
        const qsizetype count = catalog.CountGlyphs(family, needed);
        if (count == needed.size())
            return {family};
        if (count > bestCount) {
            best = family;
            bestCount = count;
        }
    }
    return bestCount > 0 ? QStringList{best} : preferred;
}

QStringList PreferredFamilies(const std::string& faceName, bool fixedPitch)
{
    QStringList families;
    for (const std::string& face : StandInFaces(faceName, fixedPitch))
        families.append(QString::fromStdString(face));
    return families;
}

QStringList FamiliesFor(const std::string& faceName, bool fixedPitch, const QString& text)
{
    using Key = std::tuple<std::string, bool, QString>;
    static std::map<Key, QStringList> chosen;
    Key key{faceName, fixedPitch, text};
    auto found = chosen.find(key);
    if (found == chosen.end()) {
        QStringList families = ChooseFamilies(PreferredFamilies(faceName, fixedPitch), fixedPitch, text,
                                              InstalledFonts());
        found = chosen.emplace(std::move(key), std::move(families)).first;
    }
    return found->second;
}

QFont MakeFont(const TFontSpec& wanted, const QString& text)
{
    QFont font;
    font.setFixedPitch(wanted.FixedPitch);
    font.setStyleHint(wanted.FixedPitch ? QFont::TypeWriter : QFont::AnyStyle);
    font.setHintingPreference(QFont::PreferFullHinting);
    // A positive height is the whole character cell, whose pixel size is searched for below. Each size tried loads
    // a font engine, so the search starts where the IPA faces' cell puts it (an em of 10/11 of the cell) and goes
    // up or down from there, never beyond the asked height.
    font.setPixelSize(wanted.Height < 0 ? -wanted.Height : std::max(wanted.Height * 10 / 11, 1));
    FontBeingMade() = font;
    font.setFamilies(FamiliesFor(wanted.Name, wanted.FixedPitch, text));
    if (wanted.Height < 0)
        return font;
    // The largest pixel size whose character cell still fits the asked height.
    const auto fits = [&](int size) {
        font.setPixelSize(size);
        return QFontMetrics(font).height() <= wanted.Height;
    };
    int size = font.pixelSize();
    if (fits(size)) {
        while (size < wanted.Height && fits(size + 1))
            ++size;
    } else {
        while (size > 1 && !fits(size - 1))
            --size;
        size = std::max(size - 1, 1);
    }
    font.setPixelSize(size);
    return font;
}

}  // namespace plat::qt
