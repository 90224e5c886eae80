// The canvas over a QImage: the bitmap of an image control, created at the control's size on first use.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QImage>
#include <QSize>
#include <QString>

#include "platform/bitmapcanvas.h"
#include "platform/canvas.h"
#include "platform/qt/textfont.h"
#include "platform/texttiles.h"

namespace plat::qt {

class QtCanvas : public PixelCanvas<QImage> {
public:
    // controlSize gives the image control's current logical size; devicePixelRatio its screen's ratio, read once,
    // when the bitmap is created. All coordinates stay logical; the bitmap and the text boxes hold ratio times as
    // many pixels, so that text is drawn at the screen's own resolution instead of being blown up.
    explicit QtCanvas(std::function<QSize()> controlSize, std::function<qreal()> devicePixelRatio = {});

    void SetFont(const TFontSpec& font) override;
    // The characters this canvas is going to write: the font comes from a family that holds them, sized so that
    // each fits its character cell. Set before or after the font; text written from then on follows it.
    void SetRepertoire(const QString& characters);

    // The bitmap, created on first use, with everything drawn so far written. Its device pixel ratio is the
    // screen's; its logical size the control's.
    const QImage& Image();

protected:
    PixelBox PlaceText(int x, int y, std::string_view text, const PixelBox& within) override;
    void Fill(const PixelBox& box, TColor color) override;
    int ToDevice(int logical) const override;

private:
    // Text laid out in its box: runs of it, each with its left edge, and the box's width.
    struct Line {
        struct Piece {
            QString Text;
            int Left;
        };
        std::vector<Piece> Pieces;
        int Width = 0;
    };

    // An opaque text box: its pixels, and its logical size. At a fractional ratio a box takes one device pixel
    // more or less across or down depending on where it lands; the pixels cover the larger, and each copy is cut to
    // the device pixels its logical box spans there, as a rectangle's are.
    struct Box {
        QImage Pixels;
        int Width = 0;
        int Height = 0;
    };

    const Box& Tile(std::string_view text);
    Box DrawTile(std::string_view text) const;
    const TextFont& Text() const;
    void ForgetFont();
    Line LayOut(std::string_view text) const;

    QString repertoire_;
    // Looked up on first use: finding the face loads its font file, which the default font the canvas starts
    // with, replaced before anything is written, would do for nothing.
    mutable std::optional<TextFont> text_;

    // Opaque text boxes already drawn, at the bitmap's device pixel ratio.
    TextTiles<Box> tiles_;
};

}  // namespace plat::qt
