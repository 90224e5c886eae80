// A control's peer: shows every change of one component on its widget.
#pragma once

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

private:
    TControl& control_;
    QWidget& widget_;
};

}  // namespace plat::qt
