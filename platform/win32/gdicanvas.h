// The board image's canvas: a GDI device context on a DIB section, drawn at device pixels while the game works in
// logical ones (96 dpi), so that marks stay crisp at 150 % and 200 %. A text's opaque box is written by ExtTextOut
// once per text, colour and brush, and copied into place from then on: GDI puts glyphs on whole pixels, so the copy
// is the very picture ExtTextOut would draw there, at a fraction of its cost.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/canvas.h"
#include "platform/win32/winapi.h"

namespace plat::win32 {

class GdiCanvas : public TCanvas {
public:
    // controlSize: the image control's size as the form lays it out now, in logical pixels. dpi: the monitor's
    // resolution now; the bitmap takes it, with the control's size, at its first use. characters: every character
    // the image is drawn with, for the choice of face.
    GdiCanvas(std::function<TSize()> controlSize, std::function<UINT()> dpi, std::wstring characters);
    ~GdiCanvas() override;
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    // Called after each drawing operation: the window shows the new picture when it next paints.
    std::function<void()> Changed;

    void SetBrushColor(TColor color) override;
    void SetFont(const TFontSpec& font) override;
    void TextOut(int x, int y, std::string_view text) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    TSize ControlSize() const override { return controlSize_(); }
    TSize BitmapSize() const override;

    // The bitmap's memory DC and its size in device pixels, for painting; made at the first call if need be.
    HDC DC();
    SIZE DeviceSize();
    // The resolution the bitmap was made at.
    UINT Dpi();
    // A pixel of the bitmap at device coordinates, as a colour.
    TColor Pixel(int x, int y);
    // The monitor's resolution changed: the picture so far is scaled into a bitmap at the new resolution, on which
    // drawing goes on crisp.
    void Rescale();

private:
    // A text's opaque box as ExtTextOut draws it: width x height device pixels, 0x00RRGGBB, top row first.
    struct Tile {
        int Width = 0;
        int Height = 0;
        std::vector<std::uint32_t> Pixels;
    };
    const Tile& TileFor(const std::wstring& text);
    void Blit(const Tile& tile, int left, int top);

    void MakeBitmap();
    int ToDevice(int logical) const { return MulDiv(logical, static_cast<int>(dpi_), 96); }
    void SelectBoardFont();

    std::function<TSize()> controlSize_;
    std::function<UINT()> monitorDpi_;
    std::wstring characters_;
    UINT dpi_ = 96;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    SIZE size_{};
    TSize logicalSize_;
    HBRUSH brushObject_ = nullptr;
    HFONT fontObject_ = nullptr;
    int column_ = 0;      // device width of a half-width column of the font
    int cellHeight_ = 0;  // device height of the font's character cell
    std::map<std::tuple<std::wstring, TColor, TColor>, Tile> tiles_;
};

}  // namespace plat::win32
