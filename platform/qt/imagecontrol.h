// The image control: shows the bitmap of its canvas one to one and reports mouse presses and double-clicks.
#pragma once

#include <functional>

#include <QWidget>

#include "platform/qt/qtcanvas.h"

namespace plat {

class ImageControl : public QWidget {
    Q_OBJECT

public:
    explicit ImageControl(QWidget* parent = nullptr);

    // The canvas that draws into this control's bitmap; the bitmap is made at the control's size on first use.
    QtCanvas& Canvas() { return canvas_; }

    // A press of any mouse button at pixel (x, y) of the control, with the modifier keys held.
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> OnMouseDown;
    // The second click of a left-button double-click, delivered before that click's own OnMouseDown.
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void MouseDown(QMouseEvent* event);

    QtCanvas canvas_;
};

}  // namespace plat
