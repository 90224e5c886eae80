// The order of faces for a design face: the design's own, the Japanese stand-ins, the Japanese character set, the
// rest.
#include "platform/win32/faceorder.h"

#include <algorithm>
#include <functional>

namespace plat::win32 {

namespace {

// The design's faces under the names Windows gives them in Japanese and in English.
std::vector<std::wstring> NamesOf(const std::wstring& design)
{
    const std::vector<std::vector<std::wstring>> aliases = {
        {L"ＭＳ 明朝", L"MS Mincho"}, {L"ＭＳ Ｐゴシック", L"MS PGothic"}, {L"ＭＳ ゴシック", L"MS Gothic"}};
    for (const auto& names : aliases)
        if (std::find(names.begin(), names.end(), design) != names.end())
            return names;
    return {design};
}

// Japanese faces of one style, best first: Windows' own under both names, then the free ones.
std::vector<std::wstring> JapaneseFaces(bool mincho)
{
    if (mincho)
        return {L"游明朝",    L"Yu Mincho", L"ＭＳ 明朝",   L"MS Mincho",   L"ＭＳ Ｐ明朝", L"MS PMincho",
                L"IPAMincho", L"IPA明朝",   L"IPAexMincho", L"IPAPMincho", L"Noto Serif CJK JP"};
    return {L"游ゴシック",     L"Yu Gothic",  L"Yu Gothic UI",  L"メイリオ",  L"Meiryo",     L"Meiryo UI",
            L"ＭＳ Ｐゴシック", L"MS PGothic", L"ＭＳ ゴシック", L"MS Gothic", L"IPAPGothic", L"IPAPゴシック",
            L"IPAGothic",      L"Noto Sans CJK JP", L"Droid Sans Fallback"};
}

bool IsMincho(const std::wstring& design)
{
    return design.find(L"明朝") != std::wstring::npos || design.find(L"Mincho") != std::wstring::npos;
}

// The place of a face among names; every face not named comes after them, in the system's order.
std::size_t RankIn(const std::vector<std::wstring>& names, const std::wstring& face)
{
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), face) - names.begin());
}

// One step of the order: the installed faces that answer and are not in order yet, each once, ranked by names (the
// system's order for those not named), fixed-pitch ones first when asked for.
void AddStep(std::vector<std::wstring>& order, const std::vector<InstalledFace>& installed, bool fixedPitch,
             const std::function<bool(const InstalledFace&)>& answers, const std::vector<std::wstring>& names = {})
{
    std::vector<const InstalledFace*> found;
    const auto listed = [&](const std::wstring& name) {
        return std::find(order.begin(), order.end(), name) != order.end() ||
               std::any_of(found.begin(), found.end(), [&](const InstalledFace* f) { return f->Name == name; });
    };
    for (const InstalledFace& face : installed)
        if (!face.Name.empty() && face.Name[0] != L'@' && answers(face) && !listed(face.Name))
            found.push_back(&face);
    std::stable_sort(found.begin(), found.end(), [&](const InstalledFace* a, const InstalledFace* b) {
        const bool aFixed = fixedPitch && a->FixedPitch;
        const bool bFixed = fixedPitch && b->FixedPitch;
        return aFixed != bFixed ? aFixed : RankIn(names, a->Name) < RankIn(names, b->Name);
    });
    for (const InstalledFace* face : found)
        order.push_back(face->Name);
}

std::function<bool(const InstalledFace&)> NamedIn(const std::vector<std::wstring>& names)
{
    return [names](const InstalledFace& face) { return RankIn(names, face.Name) < names.size(); };
}

}  // namespace

std::vector<std::wstring> FaceCandidates(const std::wstring& design, bool fixedPitch,
                                         const std::vector<InstalledFace>& installed)
{
    std::vector<std::wstring> order;
    const std::vector<std::wstring> own = NamesOf(design);
    AddStep(order, installed, fixedPitch, NamedIn(own), own);
    const bool mincho = IsMincho(design);
    for (const bool style : {mincho, !mincho}) {
        const std::vector<std::wstring> standIns = JapaneseFaces(style);
        AddStep(order, installed, fixedPitch, NamedIn(standIns), standIns);
    }
    AddStep(order, installed, fixedPitch, [](const InstalledFace& face) { return face.CharSet == ShiftJisCharSet; });
    AddStep(order, installed, fixedPitch, [](const InstalledFace&) { return true; });
    return order;
}

}  // namespace plat::win32
