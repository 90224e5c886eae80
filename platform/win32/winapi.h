// The Windows API for the back end: <windows.h> with the Unicode functions, and without the macros that would
// rename the platform layer's own names (TCanvas::TextOut, plat::RGB) in the files that include both.
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>

#undef TextOut
#undef RGB

#include <string>
#include <string_view>

namespace plat::win32 {

// UTF-8, the platform layer's text, to and from UTF-16, the system's.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace plat::win32
