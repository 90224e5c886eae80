// The DIB section and its memory DC: made white, and every GDI object it selects deleted once deselected.
#include "platform/win32/dibsurface.h"

#include <algorithm>
#include <utility>

namespace plat::win32 {

namespace {

// Deletes a GDI object that no DC has selected, if there is one.
template <typename Handle>
void Delete(Handle& object)
{
    if (object)
        DeleteObject(object);
    object = nullptr;
}

}  // namespace

Dib MakeDib(HDC dc, SIZE size)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    // A negative height makes the rows run top-down, so with 32-bit pixels and no row padding the
    // pixel at x, y is Bits[y * cx + x].
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    Dib dib;
    void* bits = nullptr;
    dib.Bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dib.Bits = static_cast<std::uint32_t*>(bits);
    // Bits stays null when the section could not be created, and the caller then gets a Dib
    // without pixels.
    if (dib.Bits)
        std::fill_n(dib.Bits, static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy), 0xFFFFFFu);
    return dib;
}

DibSurface::DibSurface(TSize logical, UINT dpi) : Dpi(dpi)
{
    // At least one pixel each way, since a DIB section cannot have a zero side: at 144 dpi a
    // logical 0 by 10 becomes 1 by 15.
    Size = {std::max(ToDevice(logical.Width), 1), std::max(ToDevice(logical.Height), 1)};
    Dc = CreateCompatibleDC(nullptr);
    const Dib dib = MakeDib(Dc, Size);
    bitmap_ = dib.Bitmap;
    Bits = dib.Bits;
    oldBitmap_ = SelectObject(Dc, bitmap_);
}

// The member initializers leave every handle null first, so the Release inside the assignment
// finds nothing to free.
DibSurface::DibSurface(DibSurface&& other) noexcept { *this = std::move(other); }

DibSurface& DibSurface::operator=(DibSurface&& other) noexcept
{
    if (this != &other) {
        Release();
        Dpi = other.Dpi;
        // Handles taken over are nulled in other, whose destructor then frees nothing.
        Dc = std::exchange(other.Dc, nullptr);
        Size = other.Size;
        Bits = std::exchange(other.Bits, nullptr);
        bitmap_ = std::exchange(other.bitmap_, nullptr);
        oldBitmap_ = std::exchange(other.oldBitmap_, nullptr);
        font_ = std::exchange(other.font_, nullptr);
    }
    return *this;
}

DibSurface::~DibSurface() { Release(); }

// Objects are deleted once no DC has them selected.
void DibSurface::Release()
{
    if (Dc) {
        SelectObject(Dc, oldBitmap_);
        // The font replaced first was never kept, so a stock font, which needs no deleting, pushes
        // font_ out.
        SelectObject(Dc, GetStockObject(SYSTEM_FONT));
        DeleteDC(Dc);
        Dc = nullptr;
    }
    Delete(bitmap_);
    Delete(font_);
}

template <typename Handle>
void DibSurface::Replace(Handle& selected, Handle object)
{
    // Selecting the new object first frees the old one for deletion; on the first call selected is
    // null and nothing is deleted.
    SelectObject(Dc, object);
    Delete(selected);
    selected = object;
}

void DibSurface::SelectFont(HFONT font) { Replace(font_, font); }

}  // namespace plat::win32
