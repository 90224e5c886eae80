// The GDI canvas: opaque text with ExtTextOut, a solid brush, Rectangle with the one-pixel black pen.
#include "platform/win32/gdicanvas.h"

#include <algorithm>
#include <utility>

#include "platform/win32/fonts.h"

namespace plat::win32 {

namespace {

// How many half-width columns the text takes in a fixed-pitch Japanese face: one per byte of its Shift-JIS form,
// two for every character beyond ASCII but the half-width katakana.
int Columns(std::wstring_view text)
{
    int columns = 0;
    for (wchar_t c : text)
        columns += (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
    return columns;
}

struct Dib {
    HBITMAP Bitmap = nullptr;
    std::uint32_t* Bits = nullptr;
};

// A 32-bit top-down DIB section, filled white.
Dib MakeDib(HDC dc, SIZE size)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    Dib dib;
    void* bits = nullptr;
    dib.Bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dib.Bits = static_cast<std::uint32_t*>(bits);
    if (dib.Bits)
        std::fill_n(dib.Bits, static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy), 0xFFFFFFu);
    return dib;
}

// Deletes a GDI object that no DC has selected, if there is one.
template <typename Handle>
void Delete(Handle& object)
{
    if (object)
        DeleteObject(object);
    object = nullptr;
}

}  // namespace

DibSurface::DibSurface(TSize logical, UINT dpi) : Dpi(dpi)
{
    Size = {std::max(ToDevice(logical.Width), 1), std::max(ToDevice(logical.Height), 1)};
    Dc = CreateCompatibleDC(nullptr);
    const Dib dib = MakeDib(Dc, Size);
    bitmap_ = dib.Bitmap;
    Bits = dib.Bits;
    oldBitmap_ = SelectObject(Dc, bitmap_);
    SetBkMode(Dc, OPAQUE);
    SetTextAlign(Dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

DibSurface::DibSurface(DibSurface&& other) noexcept { *this = std::move(other); }

DibSurface& DibSurface::operator=(DibSurface&& other) noexcept
{
    if (this != &other) {
        Release();
        Dpi = other.Dpi;
        Dc = std::exchange(other.Dc, nullptr);
        Size = other.Size;
        Bits = std::exchange(other.Bits, nullptr);
        bitmap_ = std::exchange(other.bitmap_, nullptr);
        oldBitmap_ = std::exchange(other.oldBitmap_, nullptr);
        brush_ = std::exchange(other.brush_, nullptr);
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
        SelectObject(Dc, GetStockObject(SYSTEM_FONT));
        SelectObject(Dc, GetStockObject(WHITE_BRUSH));
        DeleteDC(Dc);
        Dc = nullptr;
    }
    Delete(bitmap_);
    Delete(brush_);
    Delete(font_);
}

template <typename Handle>
void DibSurface::Replace(Handle& selected, Handle object)
{
    SelectObject(Dc, object);
    Delete(selected);
    selected = object;
}

void DibSurface::SelectBrush(HBRUSH brush) { Replace(brush_, brush); }

void DibSurface::SelectFont(HFONT font) { Replace(font_, font); }

GdiCanvas::GdiCanvas(std::function<TSize()> controlSize, std::function<UINT()> dpi, std::wstring characters)
    : BitmapCanvas(std::move(controlSize), [this](TSize size) { return MakeSurface(size); }),
      monitorDpi_(std::move(dpi)),
      characters_(std::move(characters))
{
}

DibSurface GdiCanvas::MakeSurface(TSize size)
{
    DibSurface surface(size, monitorDpi_ ? monitorDpi_() : 96);
    Prepare(surface);
    return surface;
}

void GdiCanvas::Prepare(DibSurface& surface)
{
    SelectBrush(surface);
    SelectBoardFont(surface);
}

void GdiCanvas::SelectBrush(DibSurface& surface)
{
    surface.SelectBrush(CreateSolidBrush(BrushColor()));
    SetBkColor(surface.Dc, BrushColor());
}

void GdiCanvas::SelectBoardFont(DibSurface& surface)
{
    if (Font().Name.empty())
        return;
    surface.SelectFont(CreateDesignFont(Font(), characters_, surface.Dpi));
    // A half-width column is half the character cell, as in the Japanese fixed-pitch faces the design names: a
    // narrower stand-in face (IPAMincho, Noto CJK) still draws each text in the box the design's face would.
    TEXTMETRICW metrics{};
    GetTextMetricsW(surface.Dc, &metrics);
    // A positive height is the character cell the design asks for; a face whose rounding gives a pixel less still
    // fills it.
    cellHeight_ = std::max<int>(metrics.tmHeight, Font().Height > 0 ? surface.ToDevice(Font().Height) : 0);
    column_ = Font().FixedPitch ? (cellHeight_ + 1) / 2 : 0;
    tiles_.Clear();
}

void GdiCanvas::SetBrushColor(TColor color)
{
    TCanvas::SetBrushColor(color);
    if (DibSurface* surface = BitmapIfMade())
        SelectBrush(*surface);
}

void GdiCanvas::SetFont(const TFontSpec& font)
{
    TCanvas::SetFont(font);
    // A bitmap yet to be made is made now, with the font.
    if (DibSurface* surface = BitmapIfMade())
        SelectBoardFont(*surface);
    else
        Use();
}

void GdiCanvas::TextOut(int x, int y, std::string_view text)
{
    DibSurface& surface = Bitmap();
    const PixelTile& tile =
        tiles_.FindOrDraw(text, Font().Color, BrushColor(), [&] { return DrawTile(Wide(text)); });
    GdiFlush();
    CopyTile(tile.Rows(), {surface.Bits, surface.Size.cx, surface.Size.cy}, ToDevice(x), ToDevice(y));
    if (Changed)
        Changed();
}

PixelTile GdiCanvas::DrawTile(const std::wstring& text) const
{
    const DibSurface& surface = Bitmap();
    // The box is as wide as the text, and at least as wide as its columns of the design's face.
    const int length = static_cast<int>(text.size());
    SIZE extent{};
    GetTextExtentPoint32W(surface.Dc, text.c_str(), length, &extent);
    const SIZE size{std::max<LONG>(std::max<LONG>(extent.cx, Columns(text) * column_), 1),
                    std::max(cellHeight_, 1)};
    HDC dc = CreateCompatibleDC(surface.Dc);
    const Dib dib = MakeDib(dc, size);
    HGDIOBJ oldBitmap = SelectObject(dc, dib.Bitmap);
    HGDIOBJ oldFont =
        SelectObject(dc, surface.Font() ? static_cast<HGDIOBJ>(surface.Font()) : GetStockObject(SYSTEM_FONT));
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetTextColor(dc, Font().Color);
    SetBkColor(dc, BrushColor());
    const RECT box{0, 0, size.cx, size.cy};
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, text.c_str(), static_cast<UINT>(length), nullptr);
    GdiFlush();
    PixelTile tile{size.cx, size.cy, {dib.Bits, dib.Bits + static_cast<std::size_t>(size.cx) * size.cy}};
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(dib.Bitmap);
    return tile;
}

void GdiCanvas::Rectangle(int left, int top, int right, int bottom)
{
    DibSurface& surface = Bitmap();
    if (right <= left || bottom <= top)
        return;
    // The default pen is one device pixel wide; at a higher resolution the outline is as wide as one logical
    // pixel, drawn inside the box like the default pen's.
    const int width = ToDevice(1);
    HPEN wide = width > 1 ? CreatePen(PS_INSIDEFRAME, width, 0) : nullptr;
    HGDIOBJ old = SelectObject(surface.Dc, wide ? static_cast<HGDIOBJ>(wide) : GetStockObject(BLACK_PEN));
    ::Rectangle(surface.Dc, ToDevice(left), ToDevice(top), ToDevice(right), ToDevice(bottom));
    SelectObject(surface.Dc, old);
    if (wide)
        DeleteObject(wide);
    if (Changed)
        Changed();
}

HDC GdiCanvas::DC() { return Bitmap().Dc; }

SIZE GdiCanvas::DeviceSize() { return Bitmap().Size; }

UINT GdiCanvas::Dpi() { return Bitmap().Dpi; }

TColor GdiCanvas::Pixel(int x, int y)
{
    const DibSurface& surface = Bitmap();
    GdiFlush();
    if (x < 0 || y < 0 || x >= surface.Size.cx || y >= surface.Size.cy)
        return clBlack;
    const std::uint32_t bgr = surface.Bits[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.Size.cx) +
                                           static_cast<std::size_t>(x)];
    // The DIB holds 0x00RRGGBB; a colour is 0x00BBGGRR.
    return ((bgr >> 16) & 0xFF) | (bgr & 0xFF00) | ((bgr & 0xFF) << 16);
}

void GdiCanvas::Rescale()
{
    DibSurface* surface = BitmapIfMade();
    if (!surface || !monitorDpi_ || monitorDpi_() == surface->Dpi)
        return;
    DibSurface scaled(BitmapSize(), monitorDpi_());
    SetStretchBltMode(scaled.Dc, COLORONCOLOR);
    StretchBlt(scaled.Dc, 0, 0, scaled.Size.cx, scaled.Size.cy, surface->Dc, 0, 0, surface->Size.cx,
               surface->Size.cy, SRCCOPY);
    // The old surface goes with its brush and font; the new one takes the canvas's, the font at its resolution.
    *surface = std::move(scaled);
    Prepare(*surface);
    if (Changed)
        Changed();
}

}  // namespace plat::win32
