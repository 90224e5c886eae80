// A control's element kept showing the component's state: its bounds, caption, colour, checked item and face, and an
// image's grid of cells.
#pragma once

#include <vector>

#include "platform/forms.h"

namespace plat::web {

// Gives the native focus to the element of the cursor's cell of the image the page numbers id: the board's focus.
void FocusCursorCell(const TImage& image, int id);

class ControlPeer : public TControlPeer {
public:
    // id: the number by which the page knows the control's element.
    ControlPeer(TControl& control, int id) : control_(control), id_(id) {}

    void BoundsChanged() override;
    void CaptionChanged() override;
    void ColorChanged() override;
    void ItemIndexChanged() override;
    // The board image's grid of cells, each an element over its cell, and the cursor's cell, which has the native
    // focus while the image has the form's.
    void GridReshaped() override;
    void CellsChanged(const std::vector<TCellPlace>& cells) override;
    void CursorMoved() override;

private:
    // The height of the control's text in its font, asked of the page once.
    int TextHeight();

    TControl& control_;
    int id_;
    int textHeight_ = -1;
};

}  // namespace plat::web
