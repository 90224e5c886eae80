// Conversion of 0x00BBGGRR colour values, and of system colours as the classic scheme has them, to Qt colours.
#pragma once

#include <QColor>

#include "platform/colors.h"

namespace plat::qt {

inline QColor ToQColor(TColor c)
{
    const TColor shown = ClassicColor(c);
    return QColor(RedOf(shown), GreenOf(shown), BlueOf(shown));
}

}  // namespace plat::qt
