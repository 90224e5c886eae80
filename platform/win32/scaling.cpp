// The layout at the monitor's resolution: the design's fonts made for it, and the move to a new one.
#include <map>
#include <string>
#include <utility>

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
    // The layout at the new resolution, as the design at 96 dpi scales: the window's icons and the fonts made again,
    // every control moved, the board drawn again at the new resolution as it was. The old fonts are deleted only once
    // every control holds its new one: a control never paints with a font that is gone.
    dpi_ = dpi;
    LoadIcons();
    const std::map<std::pair<std::string, int>, HFONT> old = std::exchange(fonts_, {});
    for (const auto& control : controls_) {
        control->ApplyFont();
        control->BoundsChanged();
    }
    for (const auto& [key, font] : old)
        DeleteObject(font);
    if (canvas_)
        canvas_->Redraw();
    // The window takes the rectangle the system suggests, which frames it for the new resolution; only then can its
    // frame be measured for the form's client area. The suggested client area is the old one scaled and rounded,
    // which the form takes for a moment; then the form's own size is set again, exactly.
    const TSize size = form_->ClientSize();
    SetWindowPos(formWindow_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    form_->SetClientSize(size.Width, size.Height);
}

}  // namespace plat::win32
