// The resolution functions of Windows 10, which the program must not import: the oldest Windows it runs on
// (README.md) has none of them. Each is looked up in user32 when first needed, and where it is missing the call
// does what that Windows does instead.
#pragma once

#include "platform/win32/winapi.h"

namespace plat::win32 {

// Makes the process aware of each monitor's resolution (v2) where Windows can, else of the system's resolution.
// The manifest asks for the same; this covers a copy of the program run without it.
void BecomeDpiAware();

// The resolution window is laid out at: its monitor's, or the system's where Windows has no resolution per
// monitor.
UINT WindowDpi(HWND window);

// A system metric (a size, such as SM_CXICON) at a resolution: as Windows gives it for that resolution, or scaled
// from the system's resolution where Windows has no metrics per resolution.
int MetricForDpi(int metric, UINT dpi);

}  // namespace plat::win32
