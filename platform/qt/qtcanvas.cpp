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

// The pixels of an RGB32 image, whose rows are whole 32-bit pixels with no gap between them.
PixelRows<std::uint32_t> RowsOf(QImage& image)
{
    return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height()};
}

PixelRows<const std::uint32_t> RowsOf(const QImage& image)
{
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height()};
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

const QImage& QtCanvas::Image()
{
    Complete();
    return Bitmap();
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

PixelBox QtCanvas::PlaceText(int x, int y, std::string_view text, const PixelBox& within)
{
    QImage& bitmap = Bitmap();
    const Box& tile = Tile(text);
    const int left = ToDevice(x);
    const int top = ToDevice(y);
    const PixelBox place =
        Intersection({left, top, ToDevice(x + tile.Width), ToDevice(y + tile.Height)}, {0, 0, bitmap.width(), bitmap.height()});
    if (const PixelBox part = Intersection(place, within); !part.Empty())
        CopyTile(RowsOf(tile.Pixels), RowsOf(bitmap), left, top, part);
    return place;
}

void QtCanvas::Fill(const PixelBox& box, TColor color)
{
    FillPixels(Bitmap(), QRect(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top), ToQColor(color).rgb());
}

int QtCanvas::ToDevice(int logical) const { return DevicePixel(logical, Bitmap().devicePixelRatio()); }

}  // namespace plat::qt
