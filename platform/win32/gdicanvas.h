// The board image's canvas: a GDI device context on a DIB section, drawn at device pixels while the game works in
// logical ones (96 dpi), so that marks stay crisp at 150 % and 200 %. A text's opaque box is written by ExtTextOut
// once per text, colour and brush, and copied into place from then on: GDI puts glyphs on whole pixels, so the copy
// is the very picture ExtTextOut would draw there, at a fraction of its cost.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/bitmapcanvas.h"
#include "platform/canvas.h"
#include "platform/texttiles.h"
#include "platform/win32/dibsurface.h"
#include "platform/win32/winapi.h"

namespace plat::win32 {

class GdiCanvas : public PixelCanvas<DibSurface> {
public:
    // controlSize: the image control's size as the form lays it out now, in logical pixels. dpi: the monitor's
    // resolution now; the bitmap takes it, with the control's size, at its first use. characters: every character
    // the image is drawn with, for the choice of face.
    GdiCanvas(std::function<TSize()> controlSize, std::function<UINT()> dpi, std::wstring characters);
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    void SetFont(const TFontSpec& font) override;

    // The bitmap's memory DC, with everything drawn so far written, and its size in device pixels, for painting;
    // made at the first call if need be.
    HDC DC();
    SIZE DeviceSize();

protected:
    PixelBox PlaceText(int x, int y, std::string_view text, const PixelBox& within) override;
    void Fill(const PixelBox& box, TColor color) override;
    int ToDevice(int logical) const override { return Bitmap().ToDevice(logical); }

private:
    DibSurface MakeSurface(TSize size);
    void SelectBoardFont(DibSurface& surface);
    // A UTF-8 text's opaque box as ExtTextOut draws it in the board's font, in device pixels.
    PixelTile DrawTile(std::string_view utf8) const;
    int DeviceWidth(int logical) const;

    std::function<UINT()> monitorDpi_;
    std::wstring characters_;
    int cellHeight_ = 0;   // device height of the font's character cell
    int logicalCell_ = 0;  // logical height of a fixed-pitch font's character cell, which its columns follow; else 0
    // The boxes ExtTextOut has drawn, at the bitmap's resolution.
    TextTiles<PixelTile> tiles_;
};

}  // namespace plat::win32
