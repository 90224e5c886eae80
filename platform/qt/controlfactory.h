// The widget factory: the Qt widget of each kind of control, as the design describes it.
#pragma once

#include <QWidget>

#include "platform/forms.h"

namespace plat::qt {

// Makes the control's widget inside its parent's, named by the design's name of the control, at its bounds, with
// its caption and with what assistive technology reads of it; the image's widget gives the component its canvas.
QWidget* MakeWidget(TForm& form, TControl& control, QWidget& parent);

}  // namespace plat::qt
