// The choice of font faces: the preferred Japanese faces when they are installed, otherwise any installed face
// that holds the marks or the captions. Run as installed and with the Japanese faces hidden from fontconfig.
#include <algorithm>
#include <map>
#include <set>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "platform/qt/fonts.h"
#include "tests/desktop/faces.h"
#include "tests/support/qtappenvironment.h"

namespace {

const auto* const qtEnvironment = plimsa_test::RegisterQtApp<QGuiApplication>();

using plimsa_test::GlyphsIn;
using plimsa_test::IsJapaneseFace;
using plimsa_test::MostGlyphsInOneFamily;

const QString Marks = QStringLiteral("★●◆■▲▼");

// Ink pixels of one character written in red in the first of families alone, on white.
int InkOf(const QStringList& families, QChar character)
{
    QFont font;
    font.setFamilies(families.mid(0, 1));
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(20);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::red);
        painter.drawText(QPoint(2, 24), QString(character));
    }
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) == qRgb(255, 0, 0);
    return ink;
}

// ---- The choice, over a made-up set of installed fonts ----

class ChooseFamiliesTest : public testing::Test {
protected:
    plat::qt::FontCatalog Catalog() const
    {
        plat::qt::FontCatalog catalog;
        for (const auto& [family, glyphs] : glyphs)
            catalog.Families.append(family);
        catalog.IsFixedPitch = [this](const QString& family) { return fixed.count(family) > 0; };
        catalog.CountGlyphs = [this](const QString& family, const QList<char32_t>& characters) {
            const QList<uint> has = glyphs.at(family).toUcs4();
            return std::count_if(characters.begin(), characters.end(),
                                 [&](char32_t c) { return has.contains(c); });
        };
        return catalog;
    }

    // In alphabetical order, as the font database lists them.
    std::map<QString, QString> glyphs = {
        {"Alpha Sans", "★●◆■▲▼ABC"},
        {"Beta Mono", "ABC"},
        {"Delta Symbols", "★●◆■▲▼"},
        {"IPAMincho", "★●◆■▲▼開始取る"},
        {"Kappa Serif", "開始取る"},
        {"Zeta Mono", "★●◆■▲▼"},
    };
    std::set<QString> fixed = {"Beta Mono", "Zeta Mono"};
};

TEST_F(ChooseFamiliesTest, ChoosesThePreferredFaceThatHoldsTheTextElseTheBestOtherOne)
{
    struct Case {
        const char* name;
        QStringList preferred;
        bool fixedPitch;
        QString text;
        QStringList chosen;
    };
    const Case cases[] = {
        {"preferred and installed", {"IPAMincho", "IPA明朝"}, true, "★▼", {"IPAMincho"}},
        {"the first preferred that holds it", {"Nu Gothic", "Kappa Serif", "IPAMincho"}, false, "開始",
         {"Kappa Serif"}},
        {"preferred lacks a character", {"Kappa Serif"}, false, "★開", {"IPAMincho"}},
        {"preferred not installed, proportional", {"IPAGothic"}, false, "★●◆■▲▼", {"Alpha Sans"}},
        {"preferred not installed, fixed pitch first", {"IPAGothic"}, true, "★●◆■▲▼", {"Zeta Mono"}},
        {"preferred installed without the text", {"Beta Mono"}, true, "▲", {"Zeta Mono"}},
        {"no face holds it all: the one with the most", {"Kappa Serif"}, false, "★開始A", {"IPAMincho"}},
        {"equally many: the earlier candidate", {"Kappa Serif"}, false, "開始取るA", {"Kappa Serif"}},
        {"no face holds any of it", {"IPAGothic", "IPAMincho"}, false, "Z", {"IPAGothic", "IPAMincho"}},
        {"nothing to hold", {"IPAGothic"}, true, "", {"IPAGothic"}},
    };
    const plat::qt::FontCatalog catalog = Catalog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::qt::ChooseFamilies(c.preferred, c.fixedPitch, c.text, catalog), c.chosen);
    }
}

// ---- The installed fonts ----

TEST(InstalledFonts, WithoutTheJapaneseFacesTheBestOtherFaceIsChosen)
{
    // The installed fonts as they would be without the Japanese faces the mapping prefers.
    plat::qt::FontCatalog catalog = plat::qt::InstalledFonts();
    catalog.Families.removeIf(IsJapaneseFace);
    const QString captions = QStringLiteral("開始　B取る PX終了個点サイズマーク数１つだけ大中小２４６取れない0123456789-");
    const struct {
        const char* face;
        bool fixedPitch;
        QString text;
    } cases[] = {{"明朝", true, Marks}, {"ＭＳ Ｐゴシック", false, captions}, {"ＭＳ 明朝", false, captions}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const QStringList preferred = plat::qt::PreferredFamilies(c.face, c.fixedPitch);
        const QStringList chosen = plat::qt::ChooseFamilies(preferred, c.fixedPitch, c.text, catalog);
        const int most = MostGlyphsInOneFamily(c.text, true);
        if (most == 0) {
            // Nothing here has any of it: the preferred names stay, and Qt does what it can.
            EXPECT_EQ(chosen, preferred);
            continue;
        }
        ASSERT_EQ(chosen.size(), 1);
        SCOPED_TRACE("chosen " + chosen[0].toStdString());
        EXPECT_FALSE(IsJapaneseFace(chosen[0]));
        EXPECT_EQ(GlyphsIn(chosen[0], c.text), most);
        for (const QChar character : c.text) {
            if (!character.isSpace() && GlyphsIn(chosen[0], character)) {
                EXPECT_GT(InkOf(chosen, character), 3) << QString(character).toStdString();
            }
        }
    }
}

}  // namespace
