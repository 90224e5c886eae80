// Which control a widget belongs to, whichever of its widgets Qt reports.
#include "platform/qt/controlwidgets.h"

namespace plat::qt {

TControl* ControlOf(const ControlWidgets& widgets, QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (TControl* control = widgets.ControlOf(widget))
            return control;
    return nullptr;
}

}  // namespace plat::qt
