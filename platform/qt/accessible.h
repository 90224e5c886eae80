// What assistive technology sees of the form's widgets: the faces the form gives the window and its controls
// (platform/accessibility.h) as Qt's accessible objects, and the error box as an alert. Radio groups keep Qt's own
// object, a grouping, named as their faces say.
#pragma once

#include <QAccessible>
#include <QWidget>

#include "platform/accessibility.h"

namespace plat::qt {

// The role Qt's bridge is given for a face's role.
QAccessible::Role ToQRole(TAccessibleRole role);

// Shows a face on a widget: as it is made, and again whenever what the face holds changes (a label's caption).
void ShowFace(QWidget& widget, const TAccessibleFace& face);

// Installs, once for the whole program, the factory that gives the form's widgets their faces; later calls do
// nothing.
void InstallAccessibleFaces();

}  // namespace plat::qt
