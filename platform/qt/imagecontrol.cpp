// The image control: painting its bitmap and turning Qt's mouse events into press and double-click events.
#include "platform/qt/imagecontrol.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>

namespace plat {

ImageControl::ImageControl(QWidget* parent)
    : QWidget(parent),
      canvas_([this] { return size(); }, [this] { return devicePixelRatioF(); })
{
    // The bitmap holds the whole picture, so nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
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

void ImageControl::MouseDown(QMouseEvent* event)
{
    if (!OnMouseDown)
        return;
    // The position relative to the window, not the widget's own: Qt rounds that one to whole logical pixels, and
    // on a screen of ratio 2 the last device pixel of a cell, at x.5, would round into the next cell.
    const QPointF pos = event->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    OnMouseDown(event->button(), event->modifiers(), static_cast<int>(std::floor(pos.x())),
                static_cast<int>(std::floor(pos.y())));
}

void ImageControl::mousePressEvent(QMouseEvent* event) { MouseDown(event); }

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt reports the second press of a double-click as a double-click event only. The game wants it as the
    // double-click itself followed by a press at the same point; a double-click of another button is just a
    // second press.
    if (event->button() == Qt::LeftButton && OnDblClick)
        OnDblClick();
    MouseDown(event);
}

}  // namespace plat
