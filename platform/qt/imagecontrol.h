// The widget of an image component: shows the bitmap of its canvas one to one and passes mouse presses, with Qt's
// count of them, to the form.
#pragma once

#include <QWidget>

#include "platform/forms.h"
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
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Press(const QMouseEvent& event, int clicks);

    TForm& form_;
    TImage& image_;
    QtCanvas canvas_;
};

}  // namespace plat::qt
