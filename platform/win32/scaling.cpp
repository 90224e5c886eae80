// The layout at the monitor's resolution: the design's fonts made for it, and the move to a new one.
#include "platform/win32/controlwindow.h"
#include "platform/win32/fonts.h"
#include "platform/win32/host.h"

namespace plat::win32 {

HFONT Win32Host::FontFor(const TFontSpec& wanted)
{
    const auto key = std::make_pair(wanted.Name, wanted.Height);
    auto found = fonts_.find(key);
    if (found == fonts_.end())
        found = fonts_.emplace(key, CreateDesignFont(wanted, Wide(form_->TextCharacters()), dpi_)).first;
    return found->second;
}

void Win32Host::DropFonts()
{
    for (const auto& [key, font] : fonts_)
        DeleteObject(font);
    fonts_.clear();
}

void Win32Host::ChangeDpi(UINT dpi, const RECT& suggested)
{
    // The layout at the new resolution, as the design at 96 dpi scales: fonts made again, every control moved,
    // the board's bitmap carried over at the new scale, and the window where the system suggests, at the size
    // that gives the form's client area.
    dpi_ = dpi;
    DropFonts();
    for (const auto& control : controls_) {
        control->ApplyFont();
        control->BoundsChanged();
    }
    if (canvas_)
        canvas_->Rescale();
    SetWindowPos(formWindow_, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyClientSize();
}

}  // namespace plat::win32
