// The choice of font faces: the preferred Japanese faces when they are installed, otherwise any installed face
// that holds the marks or the captions. The program also runs with the Japanese faces hidden from fontconfig.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include "platform/qt/fonts.h"
#include "tests/ui/formfixture.h"

namespace uitest {
namespace {

const QString Marks = QStringLiteral("★●◆■▲▼");

// How many characters of text the family has glyphs for, in its own faces and nowhere else: 0 when it is not
// installed. Asked through font metrics, not through the raw fonts the mapping itself reads.
int GlyphsIn(const QString& family, const QString& text)
{
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    if (QFontInfo(font).family() != family)
        return 0;
    const QFontMetrics metrics(font);
    const QList<uint> characters = plat::DistinctCharacters({text}).toUcs4();
    return static_cast<int>(
        std::count_if(characters.begin(), characters.end(), [&](uint c) { return metrics.inFontUcs4(c); }));
}

bool IsJapaneseFace(const QString& family)
{
    return family.startsWith(QStringLiteral("IPA")) || family.contains(QStringLiteral("CJK"));
}

// The most characters of text that any one installed family has, leaving out the Japanese faces if asked.
int MostGlyphsInOneFamily(const QString& text, bool withoutJapanese)
{
    int most = 0;
    for (const QString& family : QFontDatabase::families())
        if (!(withoutJapanese && IsJapaneseFace(family)))
            most = std::max(most, GlyphsIn(family, text));
    return most;
}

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
    plat::FontCatalog Catalog() const
    {
        plat::FontCatalog catalog;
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
    const plat::FontCatalog catalog = Catalog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::ChooseFamilies(c.preferred, c.fixedPitch, c.text, catalog), c.chosen);
    }
}

TEST(DistinctCharacters, EachCharacterOnceInFirstSeenOrder)
{
    EXPECT_EQ(plat::DistinctCharacters({"開始　&B", "取る &P", "個　", "★★"}), "開始　&B取る P個★");
    EXPECT_EQ(plat::DistinctCharacters({}), "");
}

// ---- The installed fonts ----

TEST(InstalledFonts, WithoutTheJapaneseFacesTheBestOtherFaceIsChosen)
{
    // The installed fonts as they would be without the Japanese faces the mapping prefers.
    plat::FontCatalog catalog = plat::InstalledFonts();
    catalog.Families.removeIf(IsJapaneseFace);
    const QString captions = QStringLiteral("開始　B取る PX終了個点サイズマーク数１つだけ大中小２４６取れない0123456789-");
    const struct {
        const char* face;
        bool fixedPitch;
        QString text;
    } cases[] = {{"明朝", true, Marks}, {"ＭＳ Ｐゴシック", false, captions}, {"ＭＳ 明朝", false, captions}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const QStringList preferred = plat::PreferredFamilies(c.face, c.fixedPitch);
        const QStringList chosen = plat::ChooseFamilies(preferred, c.fixedPitch, c.text, catalog);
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

// ---- The window's fonts ----

// Every character that controls write: captions without the accelerator's "&", and for labels whatever numbers
// and units they may show.
QString CaptionsOf(const std::vector<const QWidget*>& controls)
{
    QStringList captions;
    for (const QWidget* control : controls) {
        if (const auto* group = qobject_cast<const plat::RadioGroup*>(control)) {
            captions.append(group->title());
            for (int i = 0; i < group->Count(); ++i)
                captions.append(group->Item(i)->text());
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            captions.append(button->text().remove('&'));
        } else if (const auto* label = qobject_cast<const plat::Label*>(control)) {
            captions.append(label->Caption() + QStringLiteral("0123456789-個点 "));
        }
    }
    return plat::DistinctCharacters(captions);
}

TEST_F(FormTest, FontsHoldTheMarksAndTheCaptionsEvenWithoutTheJapaneseFaces)
{
    // The run with the Japanese faces hidden really has none of them.
    if (qEnvironmentVariable("FONTCONFIG_FILE").endsWith(QStringLiteral("without-japanese-faces.conf"))) {
        for (const QString& family : QFontDatabase::families())
            EXPECT_FALSE(IsJapaneseFace(family)) << family.toStdString() << " should be hidden in this run";
    }

    // Each font's face has as many of its characters as any installed face has: all of them where the Japanese
    // faces are installed.
    const struct {
        const char* name;
        QFont font;
        QString text;
    } fonts[] = {
        {"board", form->Image->Canvas().QtFont(), Marks},
        {"form", form->font(),
         CaptionsOf({form->ButtonBegin, form->ButtonPick, form->ButtonClose, form->LabelCount, form->LabelTen,
                     form->LabelTotal, form->RadioGroupIkko})},
        {"settings", form->RadioGroupSize->font(), CaptionsOf({form->RadioGroupSize, form->RadioGroupMark})},
    };
    for (const auto& f : fonts) {
        SCOPED_TRACE(std::string(f.name) + " font " + f.font.families().join(", ").toStdString());
        ASSERT_GT(f.text.size(), 5);
        const int most = MostGlyphsInOneFamily(f.text, false);
        if (most == 0)
            GTEST_SKIP() << "no installed face holds any of these characters (packages.txt installs one)";
        EXPECT_EQ(GlyphsIn(f.font.families().value(0), f.text), most);
        if (QFontDatabase::hasFamily(QStringLiteral("IPAMincho"))) {
            EXPECT_EQ(most, plat::DistinctCharacters({f.text}).size());
        }
    }
}

TEST_F(FormTest, EveryMarkIsDrawnOnTheBoard)
{
    const QImage& image = form->Image->Canvas().Image();
    const int r = static_cast<int>(image.devicePixelRatio());
    for (int mark = 1; mark <= 6; ++mark) {
        SCOPED_TRACE(mark);
        LoadBoard({std::string(1, static_cast<char>('0' + mark))});
        const plat::TColor colour = game::MarkTable[mark].Color;
        const QRgb ink = qRgb(plat::RedOf(colour), plat::GreenOf(colour), plat::BlueOf(colour));
        int count = 0;
        for (int y = game::CellTop(Bottom) * r; y < game::CellTop(Bottom + 1) * r; ++y)
            for (int x = game::CellLeft(Left) * r; x < game::CellLeft(Left + 1) * r; ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == (ink & 0xFFFFFF);
        // A half-width mark of a fallback face covers less than a full-width one.
        EXPECT_GT(count, 10 * r * r);
    }
}

}  // namespace
}  // namespace uitest
