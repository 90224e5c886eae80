// The order in which a design face is looked for among the installed ones, apart from GDI: the same order on every
// machine, tested against lists of the faces Windows installations have.
#pragma once

#include <string>
#include <vector>

namespace plat::win32 {

// GDI's number for the Shift-JIS character set (SHIFTJIS_CHARSET), the set of Japanese faces.
inline constexpr int ShiftJisCharSet = 128;

// One face as the font enumeration reports it: once for each character set the face has.
struct InstalledFace {
    std::wstring Name;
    int CharSet = 0;
    bool FixedPitch = false;
};

// The installed faces to try for a design face, best first; the first that holds the text is the one. Japanese
// faces come before any other that may hold the characters, which on a Windows without the Japanese faces the
// design names would often be a Chinese one:
//  1. the design's face, under its Japanese or its English name;
//  2. the Japanese faces of the design's style (明朝 or ゴシック): Windows' own (Yu, Meiryo, MS), then the free
//     ones that Wine and Linux machines have; then those of the other style;
//  3. any face with the Shift-JIS character set;
//  4. any other face.
// Within each step fixed-pitch faces come first when fixedPitch is asked for; vertical-writing variants ("@...",
// the same glyphs on their side) are never taken.
std::vector<std::wstring> FaceCandidates(const std::wstring& design, bool fixedPitch,
                                         const std::vector<InstalledFace>& installed);

}  // namespace plat::win32
