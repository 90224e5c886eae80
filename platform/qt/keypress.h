// Qt's key events as the form's keyboard rules see them.
#pragma once

#include <QKeyEvent>

#include "platform/keyboard.h"

namespace plat::qt {

TKeyPress ToKeyPress(const QKeyEvent& event);

}  // namespace plat::qt
