// The widget of an image component: shows the bitmap of its canvas one to one and passes mouse presses, counted by
// the platform's rule from Qt's count of them, to the form.
#pragma once

#include <QWidget>

#include "platform/forms.h"
#include "platform/presscount.h"
#include "platform/qt/qtcanvas.h"

namespace plat::qt {

class ImageControl : public QWidget {
    Q_OBJECT

public:
    // repertoire: every character the form draws on the image, so that the canvas's font comes from a face that
    // holds them.
    ImageControl(TForm& form, TImage& image, const QString& repertoire, QWidget* parent);

    QtCanvas& Canvas() { return canvas_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Press(const QMouseEvent& event, int clicks);
    // The device pixel ratio of the screen the control is on, which the bitmap is made at.
    qreal ScreenRatio() const;
    // The bitmap was made at another ratio than the screen's now: it is drawn again at the new one.
    void FollowTheRatio();
    // Paints again the part of the bitmap the canvas has written since it was last shown.
    void ShowChanges();

    TForm& form_;
    TImage& image_;
    QtCanvas canvas_;
    PressCounter presses_;
};

}  // namespace plat::qt
