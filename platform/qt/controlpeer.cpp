// A control's peer: its bounds, caption, colour and checked item as its widget shows them.
#include "platform/qt/controlpeer.h"

#include <QPushButton>

#include "platform/qt/accessible.h"
#include "platform/qt/buttoncaption.h"
#include "platform/qt/imagecontrol.h"
#include "platform/qt/label.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/radiogroup.h"

namespace plat::qt {

void ControlPeer::BoundsChanged() { widget_.setGeometry(ToQRect(control_.BoundsRect())); }

void ControlPeer::CaptionChanged()
{
    switch (control_.Kind()) {
    case TControlKind::Button:
        SetButtonCaption(static_cast<QPushButton&>(widget_), control_.Caption());
        break;
    case TControlKind::RadioGroup:
        static_cast<RadioGroup&>(widget_).setTitle(Text(control_.Caption()));
        break;
    case TControlKind::Label:
        static_cast<Label&>(widget_).setText(Text(control_.Caption()));
        break;
    case TControlKind::Panel:
    case TControlKind::Image:
        break;  // the design gives them no caption to show
    }
    // What assistive technology reads may hold the caption (a label's name).
    ShowFace(widget_, AccessibleFace(control_));
}

// Only a label shows a colour of its own; every other control shows the form's.
void ControlPeer::ColorChanged()
{
    if (control_.Kind() == TControlKind::Label)
        static_cast<Label&>(widget_).SetColor(control_.Color());
}

void ControlPeer::ItemIndexChanged()
{
    static_cast<RadioGroup&>(widget_).SetItemIndex(static_cast<const TRadioGroup&>(control_).ItemIndex());
}

void ControlPeer::GridReshaped() { static_cast<ImageControl&>(widget_).GridReshaped(); }

void ControlPeer::CellsChanged(const std::vector<TCellPlace>& places)
{
    static_cast<ImageControl&>(widget_).CellsChanged(places);
}

void ControlPeer::CursorMoved() { static_cast<ImageControl&>(widget_).CursorMoved(); }

}  // namespace plat::qt
