// The form's strings and rectangles as Qt's: UTF-8 text as a QString, a control's bounds as a QRect.
#pragma once

#include <string>

#include <QRect>
#include <QString>

#include "platform/forms.h"

namespace plat::qt {

inline QString Text(const std::string& text) { return QString::fromStdString(text); }

inline QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width, r.Height}; }

}  // namespace plat::qt
