// The window's icon: the theme's, or the copies built into the program when the theme lacks it.
#pragma once

#include <QApplication>

namespace plat::qt {

// Gives the application's windows their icon. The copies built into the program are given first and decoded only
// while Qt reads them; the theme's icon, when the theme has one, then takes their place.
void SetWindowIcon(QApplication& application);

}  // namespace plat::qt
