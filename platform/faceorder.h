// The faces that stand in for the design's, in one order for every back end: the Qt back end asks its font database
// for them, the Windows one looks through the installed faces in this order, the page names them in its CSS font
// lists. Apart from any toolkit, and tested against lists of the faces that Windows installations have.
#pragma once

#include <string>
#include <vector>

namespace plat {

// Whether the design face ("明朝", "ＭＳ 明朝", "ＭＳ Ｐゴシック") is a Mincho; every other face is taken for a Gothic.
bool IsMincho(const std::string& design);

// The faces to look for in place of a design face, best first, before any look at what is installed:
//  1. the design's face, under its Japanese and its English name;
//  2. the Japanese faces of the design's style (明朝 or ゴシック): Windows' own (Yu, Meiryo, MS), then the free
//     ones that Wine and Linux machines have; then those of the other style.
// Within each style, the faces known to be fixed-pitch come first when fixedPitch is asked for. Each face once.
std::vector<std::string> StandInFaces(const std::string& design, bool fixedPitch);

// GDI's number for the Shift-JIS character set (SHIFTJIS_CHARSET), the set of Japanese faces.
inline constexpr int ShiftJisCharSet = 128;

// One face as a font enumeration reports it: once for each character set the face has.
struct InstalledFace {
    std::string Name;  // UTF-8
    int CharSet = 0;
    bool FixedPitch = false;
};

// The installed faces to try for a design face, best first; the first that holds the text is the one. Japanese
// faces come before any other that may hold the characters, which on a Windows without the Japanese faces the
// design names would often be a Chinese one: the stand-ins in their steps (StandInFaces: the design's own face, its
// style's, the other style's), then any face with the Shift-JIS character set, then any other face. Within each
// step fixed-pitch faces come first when fixedPitch is asked for; vertical-writing variants ("@...", the same
// glyphs on their side) are never taken.
std::vector<std::string> FaceCandidates(const std::string& design, bool fixedPitch,
                                        const std::vector<InstalledFace>& installed);

}  // namespace plat
