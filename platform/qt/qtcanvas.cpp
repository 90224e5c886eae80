// The canvas over a QImage, with opaque text boxes cached per glyph and colours and copied into place.
#include "platform/qt/qtcanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QPainter>

#include "platform/qt/fonts.h"
#include "platform/qt/qtcolor.h"

namespace plat {

namespace {

int ToDevice(int logical, qreal ratio) { return static_cast<int>(std::lround(logical * ratio)); }

// Copies src into dst with its top-left corner at device pixel (x, y), clipped to dst. Both are RGB32.
void Blit(QImage& dst, const QImage& src, int x, int y)
{
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + src.width(), dst.width());
    const int bottom = std::min(y + src.height(), dst.height());
    if (left >= right || top >= bottom)
        return;
    const std::size_t bytes = static_cast<std::size_t>(right - left) * 4;
    for (int row = top; row < bottom; ++row)
        std::memcpy(dst.scanLine(row) + left * 4, src.constScanLine(row - y) + (left - x) * 4, bytes);
}

// Fills a rectangle of device pixels of an RGB32 image, clipped to it.
void Fill(QImage& dst, const QRect& box, QRgb colour)
{
    const QRect clipped = box & dst.rect();
    if (clipped.isEmpty())
        return;
    for (int row = clipped.top(); row <= clipped.bottom(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(dst.scanLine(row));
        std::fill(line + clipped.left(), line + clipped.right() + 1, colour);
    }
}

}  // namespace

std::size_t QtCanvas::TileKeyHash::operator()(const TileKey& k) const
{
    return std::hash<std::string>()(k.text) ^ (std::size_t(k.color) * 0x9E3779B1u) ^ (std::size_t(k.brush) << 7);
}

QtCanvas::QtCanvas(std::function<QSize()> controlSize, std::function<qreal()> devicePixelRatio)
    : controlSize_(std::move(controlSize)), devicePixelRatio_(std::move(devicePixelRatio))
{
}

QImage& QtCanvas::Bitmap() const
{
    if (!bitmap_) {
        const QSize size = controlSize_();
        const qreal ratio = devicePixelRatio_ ? devicePixelRatio_() : 1.0;
        QImage image(ToDevice(size.width(), ratio), ToDevice(size.height(), ratio), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        bitmap_ = std::move(image);
    }
    return *bitmap_;
}

const QImage& QtCanvas::Image() const { return Bitmap(); }

void QtCanvas::Notify() const
{
    if (Changed)
        Changed();
}

void QtCanvas::SetFont(const TFontSpec& font)
{
    spec_ = font;
    fontCharacters_ = repertoire_;
    metrics_.reset();
    tiles_.clear();
}

const QFontMetrics& QtCanvas::Metrics() const
{
    if (!metrics_) {
        font_ = MakeFont(spec_, fontCharacters_);
        metrics_.emplace(font_);
    }
    return *metrics_;
}

const QFont& QtCanvas::QtFont() const
{
    Metrics();
    return font_;
}

void QtCanvas::SetRepertoire(const QString& characters) { repertoire_ = characters; }

const QImage& QtCanvas::Tile(std::string_view text)
{
    TileKey key{std::string(text), spec_.Color, brush_};
    auto found = tiles_.find(key);
    if (found != tiles_.end())
        return found->second;

    const qreal ratio = Bitmap().devicePixelRatio();
    const QString qtext = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics& metrics = Metrics();
    const int width = metrics.horizontalAdvance(qtext);
    const int height = metrics.height();
    QImage tile(ToDevice(width, ratio), ToDevice(height, ratio), QImage::Format_RGB32);
    tile.setDevicePixelRatio(ratio);
    tile.fill(ToQColor(brush_));
    {
        QPainter painter(&tile);
        painter.setFont(font_);
        painter.setPen(ToQColor(spec_.Color));
        painter.drawText(QPoint(0, metrics.ascent()), qtext);
    }
    return tiles_.emplace(std::move(key), std::move(tile)).first->second;
}

void QtCanvas::TextOut(int x, int y, std::string_view text)
{
    QImage& bitmap = Bitmap();
    const qreal ratio = bitmap.devicePixelRatio();
    Blit(bitmap, Tile(text), ToDevice(x, ratio), ToDevice(y, ratio));
    Notify();
}

void QtCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    QImage& bitmap = Bitmap();
    // Worked out in device pixels, the same way as the text boxes' corners, so that fill, outline and text meet
    // exactly at any ratio; the one-pixel pen becomes as many device pixels as one logical pixel spans.
    const qreal ratio = bitmap.devicePixelRatio();
    const QRect box(QPoint(ToDevice(left, ratio), ToDevice(top, ratio)),
                    QPoint(ToDevice(right, ratio) - 1, ToDevice(bottom, ratio) - 1));
    const int pen = std::max(ToDevice(1, ratio), 1);
    const QRgb ink = qRgb(0, 0, 0);
    Fill(bitmap, box, ToQColor(brush_).rgb());
    Fill(bitmap, QRect(box.left(), box.top(), box.width(), pen), ink);
    Fill(bitmap, QRect(box.left(), box.bottom() + 1 - pen, box.width(), pen), ink);
    Fill(bitmap, QRect(box.left(), box.top(), pen, box.height()), ink);
    Fill(bitmap, QRect(box.right() + 1 - pen, box.top(), pen, box.height()), ink);
    Notify();
}

TSize QtCanvas::ControlSize() const
{
    const QSize size = controlSize_();
    return {size.width(), size.height()};
}

TSize QtCanvas::BitmapSize() const
{
    const QSizeF size = Bitmap().deviceIndependentSize();
    return {static_cast<int>(std::lround(size.width())), static_cast<int>(std::lround(size.height()))};
}

}  // namespace plat
