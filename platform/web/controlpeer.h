// A control's element kept showing the component's state: its bounds, caption, colour, checked item and face.
#pragma once

#include "platform/forms.h"

namespace plat::web {

class ControlPeer : public TControlPeer {
public:
    // id: the number by which the page knows the control's element.
    ControlPeer(TControl& control, int id) : control_(control), id_(id) {}

    void BoundsChanged() override;
    void CaptionChanged() override;
    void ColorChanged() override;
    void ItemIndexChanged() override;

private:
    // The height of the control's text in its font, asked of the page once.
    int TextHeight();

    TControl& control_;
    int id_;
    int textHeight_ = -1;
};

}  // namespace plat::web
