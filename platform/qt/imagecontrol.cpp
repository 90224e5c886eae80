// The image control: painting its bitmap and handing Qt's mouse presses to the form.
#include "platform/qt/imagecontrol.h"

#include <cmath>
#include <optional>

#include <QMouseEvent>
#include <QPainter>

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
// round into the next cell.
QPoint PixelOf(const QWidget& control, const QMouseEvent& event)
{
    const QPointF pos = event.scenePosition() - QPointF(control.mapTo(control.window(), QPoint(0, 0)));
    return {static_cast<int>(std::floor(pos.x())), static_cast<int>(std::floor(pos.y()))};
}

}  // namespace

ImageControl::ImageControl(TForm& form, TImage& image, const QString& repertoire, QWidget* parent)
    : QWidget(parent),
      form_(form),
      image_(image),
      canvas_([this] { return size(); }, [this] { return devicePixelRatioF(); })
{
    // The bitmap holds the whole picture, so nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.SetRepertoire(repertoire);
    canvas_.Changed = [this] { update(); };
}

void ImageControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage& image = canvas_.Image();
    // Beyond the bitmap (the control has grown since the bitmap was made) the parent's colour shows.
    const QRect shown(QPoint(0, 0), image.deviceIndependentSize().toSize());
    const QRegion beyond = QRegion(rect()).subtracted(shown);
    for (const QRect& r : beyond)
        painter.fillRect(r, palette().window());
    // The bitmap was made at the window's device pixel ratio, so this copies it pixel for pixel. Only should the
    // window move to a screen of another ratio does Qt scale it, and then smoothly rather than dropping pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint(0, 0), image);
}

// Qt reports the second press of a double-click as a double-click event only; the form tells what that press means.
void ImageControl::mousePressEvent(QMouseEvent* event) { Press(*event, 1); }

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) { Press(*event, 2); }

void ImageControl::Press(const QMouseEvent& event, int clicks)
{
    const std::optional<TMouseButton> button = ToMouseButton(event.button());
    if (!button)
        return;
    const QPoint at = PixelOf(*this, event);
    form_.MouseDown(image_, *button, ShiftStateOf(event.modifiers(), event.buttons()), at.x(), at.y(), clicks);
}

}  // namespace plat::qt
