// The board towards assistive technology: the image widget is a table whose children are its grid's cells, each an
// object of its own with the name, place and states the platform gives it (AccessibleCellFace) and one action, a
// press. A screen reader keeps the objects it has been given (Orca works around a table that makes new ones at each
// question), so each cell's object is made once, when it is first asked for, and kept until the grid takes another
// shape.
#pragma once

#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/controls.h"

namespace plat::qt {

class ImageControl;

// The cells' objects of one image widget, and the events that tell assistive technology of them.
class BoardCells {
public:
    explicit BoardCells(ImageControl& control) : control_(control) {}
    ~BoardCells() { Drop(); }

    BoardCells(const BoardCells&) = delete;
    BoardCells& operator=(const BoardCells&) = delete;

    // The object of a cell of the grid: made and registered with Qt the first time, the same one after.
    QAccessibleInterface* Cell(TCellPlace place);
    // Every cell may be new: the objects made so far go, and the table says that its model was reset.
    void Reshaped();
    // Those cells show something else: the ones a screen reader has been given say that their name, and with it
    // their selected state, changed.
    void Changed(const std::vector<TCellPlace>& places);
    // While the board has the focus, the cursor's cell is the focused object.
    void FocusMoved();

private:
    void Drop();

    ImageControl& control_;
    TGridShape shape_{};               // the shape the objects were made for
    std::vector<QAccessible::Id> ids_;  // row by row; 0 where none was made yet
};

// The image widget's object: the board as a table of its cells (a plain picture where the image has no grid).
QAccessibleInterface* MakeAccessibleBoard(ImageControl* control);

}  // namespace plat::qt
