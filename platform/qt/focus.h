// The focus: the form hears wherever Qt's focus goes among its controls, and Qt's focus goes where the form puts it.
#pragma once

#include <QMetaObject>
#include <QWidget>

#include "platform/forms.h"
#include "platform/qt/controlwidgets.h"

namespace plat::qt {

// Tells the form of every focus change among its controls' widgets, however the focus moved (a click, the keyboard
// rules, the window system giving it back to the window), for as long as it lives.
class FocusWatch {
public:
    FocusWatch(TForm& form, const ControlWidgets& widgets);
    ~FocusWatch();

    FocusWatch(const FocusWatch&) = delete;
    FocusWatch& operator=(const FocusWatch&) = delete;

private:
    QMetaObject::Connection connection_;
};

// Gives a control's widget the focus: for a radio group, the item the component says takes it.
void FocusWidget(QWidget& widget);

}  // namespace plat::qt
