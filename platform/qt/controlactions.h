// The user's actions on a control's widget, handed to the form.
#pragma once

#include <QObject>
#include <QWidget>

#include "platform/forms.h"

namespace plat::qt {

// Connects the widget's signals of the user's actions to the form's entries, for as long as receiver lives. A radio
// item the user checks is checked in the widget already; the component takes note.
void ConnectActions(TForm& form, TControl& control, QWidget& widget, QObject& receiver);

}  // namespace plat::qt
