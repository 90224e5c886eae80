// The GDI canvas: opaque text boxes drawn by ExtTextOut and copied into the DIB, fills written into it.
#include "platform/win32/gdicanvas.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "platform/pixels.h"
#include "platform/textwidth.h"
#include "platform/win32/fonts.h"

namespace plat::win32 {

GdiCanvas::GdiCanvas(std::function<TSize()> controlSize, std::function<UINT()> dpi, std::wstring characters)
    : PixelCanvas(std::move(controlSize), [this](TSize size) { return MakeSurface(size); }),
      monitorDpi_(std::move(dpi)),
      characters_(std::move(characters))
{
}

DibSurface GdiCanvas::MakeSurface(TSize size)
{
    DibSurface surface(size, monitorDpi_ ? monitorDpi_() : 96);
    SelectBoardFont(surface);
    return surface;
}

void GdiCanvas::SelectBoardFont(DibSurface& surface)
{
    if (Font().Name.empty())
        return;
    surface.SelectFont(CreateDesignFont(Font(), characters_, surface.Dpi));
    TEXTMETRICW metrics{};
    GetTextMetricsW(surface.Dc, &metrics);
    // A positive height is the character cell the design asks for; a face whose rounding gives a pixel less still
    // fills it.
    cellHeight_ = std::max<int>(metrics.tmHeight, Font().Height > 0 ? surface.ToDevice(Font().Height) : 0);
    // The columns of fixed-pitch text are those of every back end (textwidth.h), measured as the board is laid
    // out, in logical pixels: a narrower stand-in face (IPAMincho, Noto CJK) still covers each cell whole. The face's
    // cell spans the logical pixels up to the one that holds its last device row.
    const int faceCell = metrics.tmHeight > 0 ? LogicalPixel(metrics.tmHeight - 1, surface.Ratio()) + 1 : 0;
    logicalCell_ = Font().FixedPitch ? std::max(Font().Height, faceCell) : 0;
    tiles_.Clear();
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

PixelBox GdiCanvas::PlaceText(int x, int y, std::string_view text, const PixelBox& within)
{
    DibSurface& surface = Bitmap();
    const PixelTile& tile =
        tiles_.FindOrDraw(text, Font().Color, BrushColor(), [&] { return DrawTile(text); });
    // A positive font height is the character cell: the box ends where the cell below starts at this place. At 120
    // dpi a cell 22 logical pixels high spans 27 or 28 device pixels by turns, and the box drawn at its full height
    // would leave a row of its background in the cell below.
    PixelBox place{ToDevice(x), ToDevice(y), ToDevice(x) + tile.Width, ToDevice(y) + tile.Height};
    if (Font().Height > 0)
        place.Bottom = std::min(place.Bottom, ToDevice(y + Font().Height));
    place = Intersection(place, {0, 0, surface.Size.cx, surface.Size.cy});
    if (const PixelBox part = Intersection(place, within); !part.Empty()) {
        GdiFlush();
        CopyTile(tile.Rows(), {surface.Bits, surface.Size.cx, surface.Size.cy}, ToDevice(x), ToDevice(y), part);
    }
    return place;
}

// At least as many device pixels as the logical width spans wherever it starts: ToDevice rounds each edge.
int GdiCanvas::DeviceWidth(int logical) const
{
    return static_cast<int>(std::min<std::int64_t>((std::int64_t{logical} * Bitmap().Dpi + 95) / 96, INT_MAX));
}

PixelTile GdiCanvas::DrawTile(std::string_view utf8) const
{
    const DibSurface& surface = Bitmap();
    const std::wstring text = Wide(utf8);
    // The box is as wide as the text, and at least as wide as its columns, up to the next column of the board.
    const int length = static_cast<int>(text.size());
    SIZE extent{};
    GetTextExtentPoint32W(surface.Dc, text.c_str(), length, &extent);
    const int columns = logicalCell_ > 0 ? DeviceWidth(FixedPitchWidth(utf8, logicalCell_)) : 0;
    const SIZE size{std::max<LONG>(std::max<LONG>(extent.cx, columns), 1), std::max(cellHeight_, 1)};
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

void GdiCanvas::Fill(const PixelBox& box, TColor color)
{
    // Written into the DIB's memory, as the text boxes are copied: both in the order they are drawn.
    DibSurface& surface = Bitmap();
    const PixelBox clipped{std::max(box.Left, 0), std::max(box.Top, 0), std::min<int>(box.Right, surface.Size.cx),
                           std::min<int>(box.Bottom, surface.Size.cy)};
    if (clipped.Empty())
        return;
    GdiFlush();
    const std::uint32_t pixel = DibPixel(color);
    for (int row = clipped.Top; row < clipped.Bottom; ++row) {
        std::uint32_t* line = surface.Bits + static_cast<std::size_t>(row) * static_cast<std::size_t>(surface.Size.cx);
        std::fill(line + clipped.Left, line + clipped.Right, pixel);
    }
}

HDC GdiCanvas::DC()
{
    Complete();
    return Bitmap().Dc;
}

SIZE GdiCanvas::DeviceSize() { return Bitmap().Size; }

}  // namespace plat::win32
