// A control's peer: shows every change of one component on its widget.
#pragma once

#include <vector>

#include <QWidget>

#include "platform/forms.h"

namespace plat::qt {

class ControlPeer : public TControlPeer {
public:
    ControlPeer(TControl& control, QWidget& widget) : control_(control), widget_(widget) {}

    void BoundsChanged() override;
    void CaptionChanged() override;
    void ColorChanged() override;
    void ItemIndexChanged() override;
    // Only an image has a grid to hear of.
    void GridReshaped() override;
    void CellsChanged(const std::vector<TCellPlace>& places) override;
    void CursorMoved() override;

private:
    TControl& control_;
    QWidget& widget_;
};

}  // namespace plat::qt
