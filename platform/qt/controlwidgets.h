// Which widget shows which control: the platform's table of native controls over Qt's widgets.
#pragma once

#include <QWidget>

#include "platform/nativecontrols.h"

namespace plat::qt {

// A control's widget; a radio group's item widgets are its items.
using ControlWidgets = TNativeControls<QWidget*>;

// The control a widget shows, or whose radio item it is; a widget Qt made inside a control's belongs to that
// control. Null for a widget of no control, the window's own included.
TControl* ControlOf(const ControlWidgets& widgets, QWidget* widget);

}  // namespace plat::qt
