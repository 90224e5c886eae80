// The user's actions on a control's widget: a button's click and a radio item's check go to the form.
#include "platform/qt/controlactions.h"

#include <QPushButton>

#include "platform/qt/radiogroup.h"

namespace plat::qt {

void ConnectActions(TForm& form, TControl& control, QWidget& widget, QObject& receiver)
{
    switch (control.Kind()) {
    case TControlKind::Button: {
        auto& button = static_cast<TButton&>(control);
        QObject::connect(static_cast<QPushButton*>(&widget), &QPushButton::clicked, &receiver,
                         [&form, &button] { form.ButtonClicked(button); });
        break;
    }
    case TControlKind::RadioGroup: {
        auto& group = static_cast<TRadioGroup&>(control);
        QObject::connect(&static_cast<RadioGroup&>(widget).Buttons(), &QButtonGroup::idClicked, &receiver,
                         [&form, &group](int index) { form.ItemClicked(group, index); });
        break;
    }
    case TControlKind::Image:  // its widget calls the component itself
    case TControlKind::Panel:
    case TControlKind::Label:
        break;
    }
}

}  // namespace plat::qt
