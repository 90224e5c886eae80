// The canvas over a QImage, with opaque text boxes cached per glyph and colours and copied into place.
#include "platform/qt/qtcanvas.h"

#include <algorithm>
#include <cstdint>

#include <QPainter>

#include "platform/pixels.h"
#include "platform/qt/qtcolor.h"
#include "platform/textwidth.h"

namespace plat::qt {

namespace {

// A white RGB32 bitmap of a logical size at a device pixel ratio.
QImage WhiteImage(TSize size, qreal ratio)
{
    QImage image(DevicePixel(size.Width, ratio), DevicePixel(size.Height, ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// Copies src into dst with its top-left corner at the top-left corner of box, cut to box and to dst. Both are
// RGB32, whose rows are whole 32-bit pixels with no gap between them.
void Blit(QImage& dst, const QImage& src, const QRect& box)
{
    CopyTile({reinterpret_cast<const std::uint32_t*>(src.constBits()), src.width(), src.height()},
             {reinterpret_cast<std::uint32_t*>(dst.bits()), dst.width(), dst.height()}, box.left(), box.top(),
             {box.left(), box.top(), box.right() + 1, box.bottom() + 1});
}

// Fills a rectangle of device pixels of an RGB32 image, clipped to it.
void FillPixels(QImage& dst, const QRect& box, QRgb colour)
{
    const QRect clipped = box & dst.rect();
    if (clipped.isEmpty())
        return;
    uchar* line = dst.bits() + clipped.top() * dst.bytesPerLine();
    for (int row = clipped.top(); row <= clipped.bottom(); ++row, line += dst.bytesPerLine()) {
        auto* pixels = reinterpret_cast<QRgb*>(line);
        std::fill(pixels + clipped.left(), pixels + clipped.right() + 1, colour);
    }
}

}  // namespace

QtCanvas::QtCanvas(std::function<QSize()> controlSize, std::function<qreal()> devicePixelRatio)
    : PixelCanvas(
          [controlSize = std::move(controlSize)] {
              const QSize size = controlSize();
              return TSize{size.width(), size.height()};
          },
          [ratio = std::move(devicePixelRatio)](TSize size) { return WhiteImage(size, ratio ? ratio() : 1.0); })
{
}

const QImage& QtCanvas::Image() const { return Bitmap(); }

void QtCanvas::Notify() const
{
    if (Changed)
        Changed();
}

void QtCanvas::SetFont(const TFontSpec& font)
{
    TCanvas::SetFont(font);
    ForgetFont();
}

void QtCanvas::SetRepertoire(const QString& characters)
{
    if (characters == repertoire_)
        return;
    repertoire_ = characters;
    ForgetFont();
}

// The font and the boxes written in it are looked up again when next needed.
void QtCanvas::ForgetFont()
{
    text_.reset();
    tiles_.Clear();
}

const TextFont& QtCanvas::Text() const
{
    if (!text_)
        text_.emplace(LookUpTextFont(Font(), repertoire_));
    return *text_;
}

QtCanvas::Line QtCanvas::LayOut(std::string_view text) const
{
    const TextFont& font = Text();
    if (font.HalfWidth == 0) {
        const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        return {{{whole, 0}}, font.Metrics.horizontalAdvance(whole)};
    }
    // Each character in the middle of its cells; a glyph wider than them is cut off at the box's edge, not let
    // into the next character's cell or, on the board, the next column.
    Line line;
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Character c = utf8::Decode(text, at);
        const QString character = QString::fromUtf8(text.data() + at, static_cast<qsizetype>(c.Length));
        const int cell = HalfWidthsOf(c) * font.HalfWidth;
        line.Pieces.push_back({character, line.Width + (cell - font.Metrics.horizontalAdvance(character)) / 2});
        line.Width += cell;
        at += c.Length;
    }
    return line;
}

const QtCanvas::Box& QtCanvas::Tile(std::string_view text)
{
    return tiles_.FindOrDraw(text, Font().Color, BrushColor(), [&] { return DrawTile(text); });
}

QtCanvas::Box QtCanvas::DrawTile(std::string_view text) const
{
    const qreal ratio = Bitmap().devicePixelRatio();
    const TextFont& font = Text();
    const Line line = LayOut(text);
    QImage tile(DeviceSpan(line.Width, ratio), DeviceSpan(font.BoxHeight, ratio), QImage::Format_RGB32);
    tile.setDevicePixelRatio(ratio);
    tile.fill(ToQColor(BrushColor()));
    {
        QPainter painter(&tile);
        painter.setFont(font.Font);
        painter.setPen(ToQColor(Font().Color));
        for (const Line::Piece& piece : line.Pieces)
            painter.drawText(QPoint(piece.Left, font.Baseline), piece.Text);
    }
    return {tile, line.Width, font.BoxHeight};
}

void QtCanvas::WriteText(int x, int y, std::string_view text)
{
    QImage& bitmap = Bitmap();
    const Box& tile = Tile(text);
    Blit(bitmap, tile.Pixels,
         QRect(QPoint(ToDevice(x), ToDevice(y)), QPoint(ToDevice(x + tile.Width) - 1, ToDevice(y + tile.Height) - 1)));
    Notify();
}

void QtCanvas::Fill(const PixelBox& box, TColor color)
{
    FillPixels(Bitmap(), QRect(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top), ToQColor(color).rgb());
    Notify();
}

int QtCanvas::ToDevice(int logical) const { return DevicePixel(logical, Bitmap().devicePixelRatio()); }

}  // namespace plat::qt
