// The window classes of our own: the form's frame, the raised panel, the board image and the filled labels. Buttons
// and radio groups are the system's BUTTON class.
#pragma once

#include "platform/win32/winapi.h"

namespace plat::win32 {

inline constexpr wchar_t FormClass[] = L"PlimsaForm";
inline constexpr wchar_t PanelClass[] = L"PlimsaPanel";
inline constexpr wchar_t ImageClass[] = L"PlimsaImage";
inline constexpr wchar_t LabelClass[] = L"PlimsaLabel";

// Registers the four classes: the form's with formProc and the program's icon, the controls' with controlProc.
void RegisterClasses(WNDPROC formProc, WNDPROC controlProc);

}  // namespace plat::win32
