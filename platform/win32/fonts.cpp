// Face choice among the installed faces by the characters they hold, and fonts at the monitor's resolution.
#include "platform/win32/fonts.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "platform/faceorder.h"
#include "platform/pixels.h"

namespace plat::win32 {

namespace {

// The font enumeration's callbacks run under GDI's own frames: no exception may leave them.
int CALLBACK AddFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) noexcept
{
    reinterpret_cast<std::vector<InstalledFace>*>(list)->push_back(
        {Utf8(font->lfFaceName), font->lfCharSet, (font->lfPitchAndFamily & 0x3) == FIXED_PITCH});
    return 1;
}

// Every installed face, once for each of its character sets, in the system's order.
std::vector<InstalledFace> InstalledFaces()
{
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    std::vector<InstalledFace> faces;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &all, AddFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, dc);
    return faces;
}

std::wstring ChooseFace(const std::string& design, bool fixedPitch, std::wstring_view characters)
{
    for (const std::string& face : FaceCandidates(design, fixedPitch, InstalledFaces()))
        if (std::wstring wide = Wide(face); FaceHolds(wide, characters))
            return wide;
    // Nothing installed shows the text: the font mapper does what it can with the design's name.
    return Wide(design);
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
        found = chosen.emplace(key, ChooseFace(designName, fixedPitch, characters)).first;
    return found->second;
}

HFONT CreateDesignFont(const TFontSpec& wanted, std::wstring_view characters, UINT dpi)
{
    LOGFONTW font{};
    const int height = DevicePixel(wanted.Height < 0 ? -wanted.Height : wanted.Height, dpi / 96.0);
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
