// Face choice by the characters a face holds, and fonts at the monitor's resolution.
#include "platform/win32/fonts.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace plat::win32 {

namespace {

// The faces that stand for a design face, best first: the Windows faces under their Japanese and English names,
// then the free faces of the same style that Wine and Linux machines have.
std::vector<std::wstring> StandIns(const std::wstring& design)
{
    const bool mincho = design.find(L"明朝") != std::wstring::npos;
    if (mincho)
        return {L"ＭＳ 明朝", L"MS Mincho", L"IPAMincho", L"IPA明朝", L"IPAexMincho", L"Yu Mincho",
                L"Noto Serif CJK JP", L"IPAPMincho"};
    return {L"ＭＳ Ｐゴシック", L"MS PGothic", L"IPAPGothic", L"IPAPゴシック", L"Meiryo UI", L"Yu Gothic UI",
            L"Noto Sans CJK JP", L"IPAGothic", L"Droid Sans Fallback"};
}

// The font enumeration's callbacks run under GDI's own frames: no exception may leave them.
int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) noexcept
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FaceInstalled(const std::wstring& face)
{
    if (face.empty() || face.size() >= LF_FACESIZE)
        return false;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, face.size());
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

struct FaceEntry {
    std::wstring Name;
    bool FixedPitch;
};

int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) noexcept
{
    // Vertical-writing variants ("@...") hold the same glyphs turned on their side.
    if (font->lfFaceName[0] != L'@')
        reinterpret_cast<std::vector<FaceEntry>*>(list)->push_back(
            {font->lfFaceName, (font->lfPitchAndFamily & 0x3) == FIXED_PITCH});
    return 1;
}

std::vector<FaceEntry> InstalledFaces()
{
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    std::vector<FaceEntry> faces;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &all, AddFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, dc);
    return faces;
}

std::wstring ChooseFace(const std::wstring& design, bool fixedPitch, std::wstring_view characters)
{
    std::vector<std::wstring> candidates{design};
    for (const std::wstring& face : StandIns(design))
        candidates.push_back(face);
    for (const std::wstring& face : candidates)
        if (FaceInstalled(face) && FaceHolds(face, characters))
            return face;

    // Nothing that looks the part: any face that can show the text, a fixed-pitch one first if asked for.
    const std::vector<FaceEntry> faces = InstalledFaces();
    for (int pass = fixedPitch ? 0 : 1; pass < 2; ++pass)
        for (const FaceEntry& face : faces)
            if ((pass == 1 || face.FixedPitch) && FaceHolds(face.Name, characters))
                return face.Name;
    return design;
}

}  // namespace

bool FaceHolds(const std::wstring& face, std::wstring_view characters)
{
    LOGFONTW probe{};
    probe.lfHeight = -16;
    probe.lfCharSet = DEFAULT_CHARSET;
    face.copy(probe.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    HFONT font = CreateFontIndirectW(&probe);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    std::vector<WORD> glyphs(characters.size());
    const DWORD done = GetGlyphIndicesW(dc, characters.data(), static_cast<int>(characters.size()), glyphs.data(),
                                        GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    if (done == GDI_ERROR)
        return false;
    for (WORD glyph : glyphs)
        if (glyph == 0xFFFF)
            return false;
    return true;
}

std::wstring FaceFor(const std::string& designName, bool fixedPitch, std::wstring_view characters)
{
    // Looking through every installed face is slow; start-up asks for the same three faces every time.
    static std::map<std::tuple<std::string, bool, std::wstring>, std::wstring> chosen;
    const auto key = std::make_tuple(designName, fixedPitch, std::wstring(characters));
    auto found = chosen.find(key);
    if (found == chosen.end())
        found = chosen.emplace(key, ChooseFace(Wide(designName), fixedPitch, characters)).first;
    return found->second;
}

HFONT CreateDesignFont(const TFontSpec& wanted, std::wstring_view characters, UINT dpi)
{
    LOGFONTW font{};
    const int height = MulDiv(wanted.Height < 0 ? -wanted.Height : wanted.Height, static_cast<int>(dpi), 96);
    font.lfHeight = wanted.Height < 0 ? -height : height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = static_cast<BYTE>(wanted.FixedPitch ? FIXED_PITCH : DEFAULT_PITCH);
    const std::wstring face = FaceFor(wanted.Name, wanted.FixedPitch, characters);
    face.copy(font.lfFaceName, std::min<std::size_t>(face.size(), LF_FACESIZE - 1));
    return CreateFontIndirectW(&font);
}

}  // namespace plat::win32
