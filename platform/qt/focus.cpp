// The focus between Qt and the form: Qt's focus changes reported to the form, the form's focus given to a widget.
#include "platform/qt/focus.h"

#include <QApplication>

#include "platform/qt/radiogroup.h"

namespace plat::qt {

FocusWatch::FocusWatch(TForm& form, const ControlWidgets& widgets)
    : connection_(QObject::connect(qApp, &QApplication::focusChanged, [&form, &widgets](QWidget*, QWidget* now) {
          if (TControl* control = ControlOf(widgets, now))
              form.FocusChanged(control);
      }))
{
}

// The controls' widgets may go after the watch, and the focus moving among them as they go must not reach the form.
FocusWatch::~FocusWatch() { QObject::disconnect(connection_); }

void FocusWidget(QWidget& widget)
{
    if (auto* group = qobject_cast<RadioGroup*>(&widget))
        group->FocusItem(Qt::OtherFocusReason);
    else
        widget.setFocus(Qt::OtherFocusReason);
}

}  // namespace plat::qt
