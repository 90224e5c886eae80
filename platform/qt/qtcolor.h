// Conversion of 0x00BBGGRR colour values to Qt colours.
#pragma once

#include <QColor>

#include "platform/colors.h"

namespace plat::qt {

inline QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace plat::qt
