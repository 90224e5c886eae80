// The order of faces for a design face: the design's own, the Japanese stand-ins, the Japanese character set, the
// rest.
#include "platform/faceorder.h"

#include <algorithm>
#include <functional>

namespace plat {

namespace {

struct KnownFace {
    const char* Name;
    bool FixedPitch;
};

// The design's faces under the names Windows gives them in Japanese and in English.
std::vector<std::string> NamesOf(const std::string& design)
{
    const std::vector<std::vector<std::string>> aliases = {
        {"ＭＳ 明朝", "MS Mincho"}, {"ＭＳ Ｐゴシック", "MS PGothic"}, {"ＭＳ ゴシック", "MS Gothic"}};
    for (const auto& names : aliases)
        if (std::find(names.begin(), names.end(), design) != names.end())
            return names;
    return {design};
}

// Japanese faces of one style, best first: Windows' own under both names, then the free ones. The design's faces
// without "Ｐ" are fixed-pitch (a full-width character one em wide, a half-width one half of that), as are
// IPAMincho, IPAGothic and Noto Sans Mono CJK JP; Noto has no fixed-pitch Mincho.
std::vector<KnownFace> JapaneseFaces(bool mincho)
{
    if (mincho)
        return {{"游明朝", false},     {"Yu Mincho", false},  {"ＭＳ 明朝", true},    {"MS Mincho", true},
                {"ＭＳ Ｐ明朝", false}, {"MS PMincho", false}, {"IPAMincho", true},   {"IPA明朝", true},
                {"IPAexMincho", false}, {"IPAPMincho", false}, {"IPA P明朝", false}, {"Noto Serif CJK JP", false}};
    return {{"游ゴシック", false},     {"Yu Gothic", false},       {"Yu Gothic UI", false},
            {"メイリオ", false},       {"Meiryo", false},          {"Meiryo UI", false},
            {"ＭＳ Ｐゴシック", false}, {"MS PGothic", false},      {"ＭＳ ゴシック", true},
            {"MS Gothic", true},       {"IPAPGothic", false},      {"IPA Pゴシック", false},
            {"IPAGothic", true},       {"IPAゴシック", true},      {"Noto Sans CJK JP", false},
            {"Noto Sans Mono CJK JP", true}, {"Droid Sans Fallback", false}};
}

// The names of one style's faces, the fixed-pitch ones first when asked for.
std::vector<std::string> StyleFaces(bool mincho, bool fixedPitch)
{
    std::vector<KnownFace> faces = JapaneseFaces(mincho);
    if (fixedPitch)
        std::stable_partition(faces.begin(), faces.end(), [](const KnownFace& face) { return face.FixedPitch; });
    std::vector<std::string> names;
    for (const KnownFace& face : faces)
        names.emplace_back(face.Name);
    return names;
}

// The place of a face among names; every face not named comes after them, in the system's order.
std::size_t RankIn(const std::vector<std::string>& names, const std::string& face)
{
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), face) - names.begin());
}

// One step of the order: the installed faces that answer and are not in order yet, each once, ranked by names (the
// system's order for those not named), fixed-pitch ones first when asked for.
void AddStep(std::vector<std::string>& order, const std::vector<InstalledFace>& installed, bool fixedPitch,
             const std::function<bool(const InstalledFace&)>& answers, const std::vector<std::string>& names = {})
{
    std::vector<const InstalledFace*> found;
    const auto listed = [&](const std::string& name) {
        return std::find(order.begin(), order.end(), name) != order.end() ||
               std::any_of(found.begin(), found.end(), [&](const InstalledFace* f) { return f->Name == name; });
    };
    for (const InstalledFace& face : installed)
        if (!face.Name.empty() && face.Name[0] != '@' && answers(face) && !listed(face.Name))
            found.push_back(&face);
    std::stable_sort(found.begin(), found.end(), [&](const InstalledFace* a, const InstalledFace* b) {
        const bool aFixed = fixedPitch && a->FixedPitch;
        const bool bFixed = fixedPitch && b->FixedPitch;
        return aFixed != bFixed ? aFixed : RankIn(names, a->Name) < RankIn(names, b->Name);
    });
    for (const InstalledFace* face : found)
        order.push_back(face->Name);
}

std::function<bool(const InstalledFace&)> NamedIn(const std::vector<std::string>& names)
{
    return [names](const InstalledFace& face) { return RankIn(names, face.Name) < names.size(); };
}

// The steps of the stand-ins: the design's own names, its style's faces, the other style's.
std::vector<std::vector<std::string>> StandInSteps(const std::string& design, bool fixedPitch)
{
    const bool mincho = IsMincho(design);
    return {NamesOf(design), StyleFaces(mincho, fixedPitch), StyleFaces(!mincho, fixedPitch)};
}

}  // namespace

bool IsMincho(const std::string& design)
{
    return design.find("明朝") != std::string::npos || design.find("Mincho") != std::string::npos;
}

std::vector<std::string> StandInFaces(const std::string& design, bool fixedPitch)
{
    std::vector<std::string> faces;
    for (const std::vector<std::string>& step : StandInSteps(design, fixedPitch))
        for (const std::string& face : step)
            if (std::find(faces.begin(), faces.end(), face) == faces.end())
                faces.push_back(face);
    return faces;
}

std::vector<std::string> FaceCandidates(const std::string& design, bool fixedPitch,
                                        const std::vector<InstalledFace>& installed)
{
    std::vector<std::string> order;
    for (const std::vector<std::string>& step : StandInSteps(design, fixedPitch))
        AddStep(order, installed, fixedPitch, NamedIn(step), step);
    AddStep(order, installed, fixedPitch, [](const InstalledFace& face) { return face.CharSet == ShiftJisCharSet; });
    AddStep(order, installed, fixedPitch, [](const InstalledFace&) { return true; });
    return order;
}

}  // namespace plat
