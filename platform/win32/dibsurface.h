// The board canvas's bitmap: a 32-bit top-down DIB section at a resolution, with the memory DC that draws into it.
#pragma once

#include <cstdint>

#include "platform/canvas.h"
#include "platform/pixels.h"
#include "platform/win32/winapi.h"

namespace plat::win32 {

// A colour as a pixel of a 32-bit DIB, 0x00RRGGBB: a colour is 0x00BBGGRR.
constexpr std::uint32_t DibPixel(TColor color)
{
    return ((color >> 16) & 0xFF) | (color & 0xFF00) | ((color & 0xFF) << 16);
}

// A 32-bit top-down DIB section, filled white; its bits are 0x00RRGGBB, top row first.
struct Dib {
    HBITMAP Bitmap = nullptr;
    std::uint32_t* Bits = nullptr;
};
Dib MakeDib(HDC dc, SIZE size);

// The canvas's bitmap: a 32-bit top-down DIB section at a resolution, white at first, selected into a memory DC of
// its own, which holds the font that text is drawn in.
class DibSurface {
public:
    DibSurface(TSize logical, UINT dpi);
    DibSurface(DibSurface&& other) noexcept;
    DibSurface& operator=(DibSurface&& other) noexcept;
    ~DibSurface();

    int ToDevice(int logical) const { return DevicePixel(logical, Ratio()); }
    // Device pixels per logical one at the bitmap's resolution.
    double Ratio() const { return Dpi / 96.0; }
    // The DC takes the font and owns it until the next one replaces it or the surface goes.
    void SelectFont(HFONT font);
    HFONT Font() const { return font_; }

    UINT Dpi = 96;
    HDC Dc = nullptr;
    SIZE Size{};  // device pixels
    std::uint32_t* Bits = nullptr;  // 0x00RRGGBB, top row first

private:
    void Release();
    // Selects object in place of the one selected, which is deleted.
    template <typename Handle>
    void Replace(Handle& selected, Handle object);

    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HFONT font_ = nullptr;
};

}  // namespace plat::win32
