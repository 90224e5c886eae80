// What assistive technology sees of the form's widgets: the roles a screen reader expects of the window, the board,
// the panel, the buttons and radio items, the labels and the error box. Radio groups keep Qt's own face, a grouping
// named by its caption.
#pragma once

namespace plat::qt {

// Installs, once for the whole program, the factory that gives the form's widgets their faces; later calls do
// nothing.
void InstallAccessibleFaces();

}  // namespace plat::qt
