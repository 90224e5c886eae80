// What the installed faces hold, asked of Qt's font metrics rather than of the raw fonts the face choice reads.
#pragma once

#include <algorithm>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QList>
#include <QString>

namespace plimsa_test {

inline bool IsJapaneseFace(const QString& family)
{
    return family.startsWith(QStringLiteral("IPA")) || family.contains(QStringLiteral("CJK"));
}

// The characters of text, each once.
inline QList<uint> CharactersOf(const QString& text)
{
    QList<uint> characters = text.toUcs4();
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    return characters;
}

// How many characters of text the family has glyphs for, in its own faces and nowhere else: 0 when it is not
// installed.
inline int GlyphsIn(const QString& family, const QString& text)
{
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    if (QFontInfo(font).family() != family)
        return 0;
    const QFontMetrics metrics(font);
    const QList<uint> characters = CharactersOf(text);
    return static_cast<int>(
        std::count_if(characters.begin(), characters.end(), [&](uint c) { return metrics.inFontUcs4(c); }));
}

// The most characters of text that any one installed family has, leaving out the Japanese faces if asked.
inline int MostGlyphsInOneFamily(const QString& text, bool withoutJapanese)
{
    int most = 0;
    for (const QString& family : QFontDatabase::families())
        if (!(withoutJapanese && IsJapaneseFace(family)))
            most = std::max(most, GlyphsIn(family, text));
    return most;
}

}  // namespace plimsa_test
