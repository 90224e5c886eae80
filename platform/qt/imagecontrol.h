// The widget of an image component: shows the bitmap of its canvas one to one and passes mouse presses, counted by
// the platform's rule from Qt's count of them, to the form. Where the image has a grid of cells, it draws the focus
// ring over the bitmap and tells assistive technology of the cells (accessibleboard.h).
#pragma once

#include <vector>

#include <QRect>
#include <QWidget>

#include "platform/forms.h"
#include "platform/presscount.h"
#include "platform/qt/accessibleboard.h"
#include "platform/qt/qtcanvas.h"

namespace plat::qt {

class ImageControl : public QWidget {
    Q_OBJECT

public:
    // repertoire: every character the form draws on the image, so that the canvas's font comes from a face that
    // holds them.
    ImageControl(TForm& form, TImage& image, const QString& repertoire, QWidget* parent);

    QtCanvas& Canvas() { return canvas_; }
    const TImage& Image() const { return image_; }
    BoardCells& Cells() { return cells_; }

    // The image's grid, as its peer hears of it: every cell new, some cells changed, the cursor moved.
    void GridReshaped();
    void CellsChanged(const std::vector<TCellPlace>& places);
    void CursorMoved();
    // A press of a cell, as assistive technology's action asks it: the form hears of it once the call that asked is
    // over.
    void PressLater(TCellPlace place);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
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
    // The focus ring moved, came or went: its old and new places are painted again once the event at hand is over,
    // when the form knows where the focus is.
    void RingChanged();
    void ShowRing();
    void PaintRing(QPainter& painter);

    TForm& form_;
    TImage& image_;
    QtCanvas canvas_;
    PressCounter presses_;
    // The logical pixels of the ring last asked to be painted.
    QRect ring_;
    BoardCells cells_{*this};
};

}  // namespace plat::qt
