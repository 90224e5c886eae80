// Face-name mapping and height conversion for the design's fonts.
#include "platform/qt/fonts.h"

#include <QFontMetrics>
#include <QString>

namespace plat {

namespace {

const QStringList MinchoFixed = {"IPAMincho", "IPA明朝", "Noto Serif CJK JP", "Noto Sans Mono CJK JP"};
const QStringList MinchoProportional = {"IPAPMincho", "IPA P明朝", "Noto Serif CJK JP", "IPAMincho"};
const QStringList GothicFixed = {"IPAGothic", "IPAゴシック", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"};
const QStringList GothicProportional = {"IPAPGothic", "IPA Pゴシック", "Noto Sans CJK JP", "IPAGothic"};

}  // namespace

QStringList FamiliesFor(const std::string& faceName, bool fixedPitch)
{
    const QString name = QString::fromStdString(faceName);
    // "Ｐ" (full-width P) marks the proportional members of a family; a face asked for fixed pitch stays fixed.
    const bool proportional = name.contains(QStringLiteral("Ｐ")) && !fixedPitch;
    if (name.contains(QStringLiteral("ゴシック")))
        return proportional ? GothicProportional : GothicFixed;
    if (name.contains(QStringLiteral("明朝")))
        return proportional ? MinchoProportional : MinchoFixed;
    return {name};
}

QFont MakeFont(const TFontSpec& spec)
{
    QFont font;
    font.setFamilies(FamiliesFor(spec.Name, spec.FixedPitch));
    font.setFixedPitch(spec.FixedPitch);
    font.setStyleHint(spec.FixedPitch ? QFont::TypeWriter : QFont::AnyStyle);
    font.setHintingPreference(QFont::PreferFullHinting);
    if (spec.Height < 0) {
        font.setPixelSize(-spec.Height);
        return font;
    }
    // The largest pixel size whose character cell still fits the asked height.
    int size = spec.Height > 0 ? spec.Height : 12;
    font.setPixelSize(size);
    while (size > 1 && QFontMetrics(font).height() > spec.Height && spec.Height > 0)
        font.setPixelSize(--size);
    return font;
}

}  // namespace plat
