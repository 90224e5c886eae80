// What a test reads of the Qt back end's widgets, through Qt's own means: each control's widget carries the design's
// name of its control as its object name, and a widget shows what it paints.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include "platform/colors.h"
#include "platform/forms.h"

namespace plimsa_test {

// The widget that shows a control in a window, null when the window has none for it.
template <typename W = QWidget>
W* WidgetOf(const QWidget& window, const plat::TControl& control)
{
    return window.findChild<W*>(QString::fromStdString(control.Name()));
}

// The fill of a label as painted: its top-left corner, which the caption, right-aligned, never reaches.
inline plat::TColor ShownFill(QWidget& label)
{
    const QColor shown = label.grab().toImage().pixelColor(0, 0);
    return plat::RGB(shown.red(), shown.green(), shown.blue());
}

}  // namespace plimsa_test
