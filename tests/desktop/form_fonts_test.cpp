// The window's fonts: each holds the characters its controls write, with the Japanese faces installed or hidden.
#include <string>
#include <vector>

#include <QFontDatabase>

#include "platform/qt/fonts.h"
#include "platform/qt/textfont.h"
#include "tests/desktop/faces.h"
#include "tests/ui/formfixture.h"

namespace uitest {
namespace {

using plimsa_test::CharactersOf;
using plimsa_test::GlyphsIn;
using plimsa_test::IsJapaneseFace;
using plimsa_test::MostGlyphsInOneFamily;

const QString Marks = QStringLiteral("★●◆■▲▼");

// Every character that controls write: captions without the accelerator's "&", and for labels whatever numbers
// and units they may show.
QString CaptionsOf(const std::vector<const QWidget*>& controls)
{
    QStringList captions;
    for (const QWidget* control : controls) {
        if (const auto* group = qobject_cast<const plat::qt::RadioGroup*>(control)) {
            captions.append(group->title());
            for (int i = 0; i < group->Count(); ++i)
                captions.append(group->Item(i)->text());
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            captions.append(button->text().remove('&'));
        } else if (const auto* label = qobject_cast<const plat::qt::Label*>(control)) {
            captions.append(label->text() + QStringLiteral("0123456789-個点 "));
        }
    }
    return captions.join(QString());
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
    // The board's is the font its canvas writes in, for the canvas's font and the characters the form draws there.
    const QFont boardFont =
        plat::qt::LookUpTextFont(Image()->Canvas().Font(), QString::fromStdString(form->ImageCharacters())).Font;
    const struct {
        const char* name;
        QFont font;
        QString text;
    } fonts[] = {
        {"board", boardFont, Marks},
        {"form", Window()->font(),
         CaptionsOf({Button(form->ButtonBegin), Button(form->ButtonPick), Button(form->ButtonClose),
                     Label(form->LabelCount), Label(form->LabelTen), Label(form->LabelTotal),
                     Group(form->RadioGroupIkko)})},
        {"settings", Group(form->RadioGroupSize)->font(),
         CaptionsOf({Group(form->RadioGroupSize), Group(form->RadioGroupMark)})},
    };
    for (const auto& f : fonts) {
        SCOPED_TRACE(std::string(f.name) + " font " + f.font.families().join(", ").toStdString());
        ASSERT_GT(f.text.size(), 5);
        const int most = MostGlyphsInOneFamily(f.text, false);
        if (most == 0)
            GTEST_SKIP() << "no installed face holds any of these characters (packages.txt installs one)";
        EXPECT_EQ(GlyphsIn(f.font.families().value(0), f.text), most);
        if (QFontDatabase::hasFamily(QStringLiteral("IPAMincho"))) {
            EXPECT_EQ(most, CharactersOf(f.text).size());
        }
    }
}

TEST_F(FormTest, EveryMarkIsDrawnOnTheBoard)
{
    for (int mark = 1; mark <= 6; ++mark) {
        SCOPED_TRACE(mark);
        LoadBoard({std::string(1, static_cast<char>('0' + mark))});
        const QImage& image = Image()->Canvas().Image();
        const int r = static_cast<int>(image.devicePixelRatio());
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
