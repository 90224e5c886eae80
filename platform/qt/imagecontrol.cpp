// The image control: painting its bitmap with the focus ring over it, and handing Qt's mouse presses to the form.
#include "platform/qt/imagecontrol.h"

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>

#include "platform/focusring.h"
#include "platform/pixels.h"
#include "platform/qt/qtcolor.h"
#include "platform/qt/shiftstate.h"

namespace plat::qt {

namespace {

// The buttons a form knows; Qt's extra buttons (back, forward) have no counterpart and press nothing.
std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return TMouseButton::mbLeft;
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return std::nullopt;
    }
}

// The pixel of the control under the event. Taken from the position in the window, not the widget's own: Qt rounds
// that one to whole logical pixels, and on a screen of ratio 2 the last device pixel of a cell, at x.5, would
// round into the next cell. When the bitmap is at the screen's ratio, the press goes to the logical pixel whose
// device pixels hold the one under the pointer, by the rule the canvas draws with (pixels.h). At a ratio of 1 a
// logical pixel is a device pixel, and while the bitmap is at another ratio than the screen's (it is about to be
// drawn again) Qt scales it: in both the pixel is the one the logical position falls in, with no device pixels
// of the bitmap's to map back.
QPoint PixelOf(const QWidget& control, const QMouseEvent& event, qreal bitmapRatio, qreal screenRatio)
{
    const QPointF pos = event.scenePosition() - QPointF(control.mapTo(control.window(), QPoint(0, 0)));
    if (bitmapRatio == 1 || bitmapRatio != screenRatio)
        return {static_cast<int>(std::floor(pos.x())), static_cast<int>(std::floor(pos.y()))};
    return {LogicalPixelAt(pos.x(), bitmapRatio), LogicalPixelAt(pos.y(), bitmapRatio)};
}

// The logical pixels that hold a box of device pixels, and one more around them: the backing store rounds the
// logical area to its device pixels its own way at a fractional ratio.
QRect LogicalArea(const PixelBox& box, qreal ratio)
{
    if (box.Empty())
        return {};
    return QRect(QPoint(LogicalPixel(box.Left, ratio), LogicalPixel(box.Top, ratio)),
                 QPoint(LogicalPixel(box.Right - 1, ratio), LogicalPixel(box.Bottom - 1, ratio)))
        .adjusted(-1, -1, 1, 1);
}

}  // namespace

ImageControl::ImageControl(TForm& form, TImage& image, const QString& repertoire, QWidget* parent)
    : QWidget(parent),
      form_(form),
      image_(image),
      canvas_([this] { return size(); }, [this] { return ScreenRatio(); })
{
    // The bitmap holds the whole picture, so nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.SetRepertoire(repertoire);
    // Once the event at hand has been handled, however many cells it drew.
    canvas_.Changed = [this] { QMetaObject::invokeMethod(this, &ImageControl::ShowChanges, Qt::QueuedConnection); };
}

bool ImageControl::event(QEvent* event)
{
    // The window has moved to another screen, whose ratio may differ, or (from Qt 6.6 on) the ratio has changed:
    // the next paint draws the bitmap again if so.
    if (event->type() == QEvent::ScreenChangeInternal)
        update();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange)
        update();
#endif
    return QWidget::event(event);
}

// The ratio of the screen the control is on, which QWidget::devicePixelRatioF reports too, but through an integer
// metric, in steps of 1/65536: 1.1999969 for 1.2, at which the bitmap would not be copied one to one into the
// window's backing store, made at 1.2.
qreal ImageControl::ScreenRatio() const { return screen()->devicePixelRatio(); }

void ImageControl::FollowTheRatio()
{
    if (canvas_.Image().devicePixelRatio() == ScreenRatio())
        return;
    // The paint under way shows everything redrawn: a new ratio has the whole window painted again.
    const std::function<void()> changed = std::exchange(canvas_.Changed, nullptr);
    canvas_.Redraw();
    canvas_.TakeChanges();
    canvas_.Changed = changed;
}

void ImageControl::ShowChanges()
{
    const PixelBox box = canvas_.TakeChanges();
    if (!box.Empty())
        update(LogicalArea(box, canvas_.Image().devicePixelRatio()));
}

void ImageControl::RingChanged() { QMetaObject::invokeMethod(this, &ImageControl::ShowRing, Qt::QueuedConnection); }

void ImageControl::ShowRing()
{
    const qreal ratio = canvas_.Image().devicePixelRatio();
    update(ring_);
    ring_ = LogicalArea(FocusRingBounds(image_, ratio), ratio);
    update(ring_);
}

void ImageControl::GridReshaped()
{
    cells_.Reshaped();
    RingChanged();
}

void ImageControl::CellsChanged(const std::vector<TCellPlace>& places) { cells_.Changed(places); }

void ImageControl::CursorMoved()
{
    RingChanged();
    cells_.FocusMoved();
}

void ImageControl::PressLater(TCellPlace place)
{
    QMetaObject::invokeMethod(this, [this, place] { form_.CellPressed(image_, place); }, Qt::QueuedConnection);
}

// Qt tells assistive technology that the board has the focus once this returns: the focused cell is told after it.
void ImageControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    RingChanged();
    QMetaObject::invokeMethod(this, [this] { cells_.FocusMoved(); }, Qt::QueuedConnection);
}

void ImageControl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    RingChanged();
}

void ImageControl::paintEvent(QPaintEvent*)
{
    // Checked here as well as on the screen change: a screen can change its ratio without the window moving.
    FollowTheRatio();
    QPainter painter(this);
    const QImage& image = canvas_.Image();
    // Beyond the bitmap (the control has grown since the bitmap was made) the parent's colour shows.
    const QRect shown(QPoint(0, 0), image.deviceIndependentSize().toSize());
    const QRegion beyond = QRegion(rect()).subtracted(shown);
    for (const QRect& r : beyond)
        painter.fillRect(r, palette().window());
    // The bitmap is made, and made again, at the screen's device pixel ratio, which the window's backing store is
    // made at too, so this copies it pixel for pixel. No smooth scaling: at a fractional ratio the bitmap's size
    // over its ratio misses the logical size by a rounding error, and a smooth copy would blur every pixel for it.
    painter.drawImage(QPoint(0, 0), image);
    PaintRing(painter);
}

// The ring's boxes are in the bitmap's device pixels, which are the backing store's: they are filled with the
// painter scaled back to device pixels, so that each lands on whole device pixels at any ratio.
void ImageControl::PaintRing(QPainter& painter)
{
    const qreal ratio = canvas_.Image().devicePixelRatio();
    const std::vector<TRingBox> boxes = FocusRing(image_, ratio);
    if (boxes.empty())
        return;
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    for (const TRingBox& ring : boxes)
        painter.fillRect(QRect(QPoint(ring.Box.Left, ring.Box.Top), QPoint(ring.Box.Right - 1, ring.Box.Bottom - 1)),
                         ToQColor(ring.Color));
    painter.restore();
}

// Qt reports the second press of a double-click as a double-click event only; the form tells what that press means.
void ImageControl::mousePressEvent(QMouseEvent* event) { Press(*event, 1); }

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) { Press(*event, 2); }

void ImageControl::Press(const QMouseEvent& event, int clicks)
{
    const std::optional<TMouseButton> button = ToMouseButton(event.button());
    if (!button)
        return;
    const QPoint at = PixelOf(*this, event, canvas_.Image().devicePixelRatio(), ScreenRatio());
    const QStyleHints* hints = QGuiApplication::styleHints();
    const int count = presses_.Count({*button, at.x(), at.y(), static_cast<std::int64_t>(event.timestamp()), clicks},
                                     {hints->mouseDoubleClickInterval(), hints->mouseDoubleClickDistance()});
    form_.MouseDown(image_, *button, ShiftStateOf(event.modifiers(), event.buttons()), at.x(), at.y(), count);
}

}  // namespace plat::qt
