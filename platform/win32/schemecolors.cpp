// The desktop's colour scheme and its high-contrast setting, asked each time a window paints: both can change while
// the program runs (WM_SYSCOLORCHANGE, WM_SETTINGCHANGE).
#include "platform/win32/schemecolors.h"

namespace plat::win32 {

COLORREF ShownColor(TColor color)
{
    return IsSystemColor(color) ? GetSysColor(SystemColorIndex(color)) : color;
}

COLORREF FaceTextColor() { return GetSysColor(COLOR_BTNTEXT); }

bool HighContrast()
{
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof(setting);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(setting), &setting, 0) &&
           (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

COLORREF LabelTextColor(TColor fill, TColor designedText)
{
    if (IsSystemColor(fill))
        return FaceTextColor();
    return HighContrast() ? ReadableTextOn(fill, designedText) : designedText;
}

}  // namespace plat::win32
