// The design's font faces on this machine. On Windows with the Japanese fonts the design's names are real faces;
// elsewhere (Wine, a Windows without them) the face is chosen by the characters it must show, so that no box or
// question mark stands where a Japanese character belongs.
#pragma once

#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/win32/winapi.h"

namespace plat::win32 {

// The installed face to create for a design face that is to show every one of characters: the first of
// FaceCandidates (platform/faceorder.h) that holds them, else the design's name as it is, left to the font mapper.
// Remembered per name, pitch and characters for the rest of the run.
std::wstring FaceFor(const std::string& designName, bool fixedPitch, std::wstring_view characters);

// Whether the installed face has its own glyph for every one of characters.
bool FaceHolds(const std::wstring& face, std::wstring_view characters);

// A font for wanted at dpi dots per inch, in the face FaceFor chooses: a positive height is the character cell
// (internal leading included), a negative one the character height, both given at 96 dpi.
HFONT CreateDesignFont(const TFontSpec& wanted, std::wstring_view characters, UINT dpi);

}  // namespace plat::win32
