// The GDI canvas: opaque text with ExtTextOut, a solid brush, Rectangle with the one-pixel black pen.
#include "platform/win32/gdicanvas.h"

#include <algorithm>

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

}  // namespace

GdiCanvas::GdiCanvas(std::function<TSize()> controlSize, std::function<UINT()> dpi, std::wstring characters)
    : controlSize_(std::move(controlSize)), monitorDpi_(std::move(dpi)), characters_(std::move(characters))
{
}

GdiCanvas::~GdiCanvas()
{
    if (dc_) {
        SelectObject(dc_, oldBitmap_);
        SelectObject(dc_, GetStockObject(SYSTEM_FONT));
        SelectObject(dc_, GetStockObject(WHITE_BRUSH));
        DeleteDC(dc_);
    }
    if (bitmap_)
        DeleteObject(bitmap_);
    if (fontObject_)
        DeleteObject(fontObject_);
    if (brushObject_)
        DeleteObject(brushObject_);
}

void GdiCanvas::MakeBitmap()
{
    if (dc_)
        return;
    logicalSize_ = controlSize_();
    dpi_ = monitorDpi_ ? monitorDpi_() : 96;
    size_ = {std::max(ToDevice(logicalSize_.Width), 1), std::max(ToDevice(logicalSize_.Height), 1)};
    dc_ = CreateCompatibleDC(nullptr);
    const Dib dib = MakeDib(dc_, size_);
    bitmap_ = dib.Bitmap;
    bits_ = dib.Bits;
    oldBitmap_ = SelectObject(dc_, bitmap_);
    SetBkMode(dc_, OPAQUE);
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetBrushColor(BrushColor());
    SelectBoardFont();
}

void GdiCanvas::SelectBoardFont()
{
    if (!dc_ || Font().Name.empty())
        return;
    HFONT font = CreateDesignFont(Font(), characters_, dpi_);
    SelectObject(dc_, font);
    if (fontObject_)
        DeleteObject(fontObject_);
    fontObject_ = font;
    // A half-width column is half the character cell, as in the Japanese fixed-pitch faces the design names: a
    // narrower stand-in face (IPAMincho, Noto CJK) still draws each text in the box the design's face would.
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    // A positive height is the character cell the design asks for; a face whose rounding gives a pixel less still
    // fills it.
    cellHeight_ = std::max<int>(metrics.tmHeight, Font().Height > 0 ? ToDevice(Font().Height) : 0);
    column_ = Font().FixedPitch ? (cellHeight_ + 1) / 2 : 0;
    tiles_.clear();
}

void GdiCanvas::SetBrushColor(TColor color)
{
    TCanvas::SetBrushColor(color);
    if (!dc_)
        return;
    HBRUSH brush = CreateSolidBrush(color);
    SelectObject(dc_, brush);
    if (brushObject_)
        DeleteObject(brushObject_);
    brushObject_ = brush;
    SetBkColor(dc_, color);
}

void GdiCanvas::SetFont(const TFontSpec& font)
{
    TCanvas::SetFont(font);
    if (dc_)
        SelectBoardFont();
    else
        MakeBitmap();
}

void GdiCanvas::TextOut(int x, int y, std::string_view text)
{
    MakeBitmap();
    Blit(TileFor(Wide(text)), ToDevice(x), ToDevice(y));
    if (Changed)
        Changed();
}

const GdiCanvas::Tile& GdiCanvas::TileFor(const std::wstring& text)
{
    const auto key = std::make_tuple(text, Font().Color, BrushColor());
    if (const auto found = tiles_.find(key); found != tiles_.end())
        return found->second;

    // The box is as wide as the text, and at least as wide as its columns of the design's face.
    const int length = static_cast<int>(text.size());
    SIZE extent{};
    GetTextExtentPoint32W(dc_, text.c_str(), length, &extent);
    const SIZE size{std::max<LONG>(std::max<LONG>(extent.cx, Columns(text) * column_), 1),
                    std::max(cellHeight_, 1)};
    HDC dc = CreateCompatibleDC(dc_);
    const Dib dib = MakeDib(dc, size);
    HGDIOBJ oldBitmap = SelectObject(dc, dib.Bitmap);
    HGDIOBJ oldFont = SelectObject(dc, fontObject_ ? static_cast<HGDIOBJ>(fontObject_) : GetStockObject(SYSTEM_FONT));
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetTextColor(dc, Font().Color);
    SetBkColor(dc, BrushColor());
    const RECT box{0, 0, size.cx, size.cy};
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, text.c_str(), static_cast<UINT>(length), nullptr);
    GdiFlush();
    Tile tile{size.cx, size.cy, {dib.Bits, dib.Bits + static_cast<std::size_t>(size.cx) * size.cy}};
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(dib.Bitmap);
    return tiles_.emplace(key, std::move(tile)).first->second;
}

void GdiCanvas::Blit(const Tile& tile, int left, int top)
{
    // Clipped to the bitmap, like drawing into it.
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    const int x1 = std::min<int>(left + tile.Width, size_.cx);
    const int y1 = std::min<int>(top + tile.Height, size_.cy);
    if (x0 >= x1 || y0 >= y1)
        return;
    GdiFlush();
    for (int row = y0; row < y1; ++row)
        std::copy_n(tile.Pixels.data() + static_cast<std::size_t>(row - top) * tile.Width + (x0 - left), x1 - x0,
                    bits_ + static_cast<std::size_t>(row) * size_.cx + x0);
}

void GdiCanvas::Rectangle(int left, int top, int right, int bottom)
{
    MakeBitmap();
    if (right <= left || bottom <= top)
        return;
    // The default pen is one device pixel wide; at a higher resolution the outline is as wide as one logical
    // pixel, drawn inside the box like the default pen's.
    const int width = ToDevice(1);
    HPEN wide = width > 1 ? CreatePen(PS_INSIDEFRAME, width, 0) : nullptr;
    HGDIOBJ old = SelectObject(dc_, wide ? static_cast<HGDIOBJ>(wide) : GetStockObject(BLACK_PEN));
    ::Rectangle(dc_, ToDevice(left), ToDevice(top), ToDevice(right), ToDevice(bottom));
    SelectObject(dc_, old);
    if (wide)
        DeleteObject(wide);
    if (Changed)
        Changed();
}

TSize GdiCanvas::BitmapSize() const
{
    // Before its first use the bitmap is still to be made, at the control's size.
    return dc_ ? logicalSize_ : controlSize_();
}

HDC GdiCanvas::DC()
{
    MakeBitmap();
    return dc_;
}

SIZE GdiCanvas::DeviceSize()
{
    MakeBitmap();
    return size_;
}

UINT GdiCanvas::Dpi()
{
    MakeBitmap();
    return dpi_;
}

TColor GdiCanvas::Pixel(int x, int y)
{
    MakeBitmap();
    GdiFlush();
    if (x < 0 || y < 0 || x >= size_.cx || y >= size_.cy)
        return clBlack;
    const std::uint32_t bgr = bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.cx) +
                                    static_cast<std::size_t>(x)];
    // The DIB holds 0x00RRGGBB; a colour is 0x00BBGGRR.
    return ((bgr >> 16) & 0xFF) | (bgr & 0xFF00) | ((bgr & 0xFF) << 16);
}

void GdiCanvas::Rescale()
{
    if (!dc_ || !monitorDpi_ || monitorDpi_() == dpi_)
        return;
    dpi_ = monitorDpi_();
    const SIZE size{std::max(ToDevice(logicalSize_.Width), 1), std::max(ToDevice(logicalSize_.Height), 1)};
    HDC dc = CreateCompatibleDC(nullptr);
    const Dib dib = MakeDib(dc, size);
    HGDIOBJ old = SelectObject(dc, dib.Bitmap);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 0, 0, size.cx, size.cy, dc_, 0, 0, size_.cx, size_.cy, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);

    SelectObject(dc_, dib.Bitmap);
    DeleteObject(bitmap_);
    bitmap_ = dib.Bitmap;
    bits_ = dib.Bits;
    size_ = size;
    SelectBoardFont();
    if (Changed)
        Changed();
}

}  // namespace plat::win32
