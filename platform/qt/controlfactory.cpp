// The widget factory: one Qt widget per kind of control, named, placed and described for assistive technology.
#include "platform/qt/controlfactory.h"

#include <QPushButton>

#include "platform/qt/accessible.h"
#include "platform/qt/buttoncaption.h"
#include "platform/qt/imagecontrol.h"
#include "platform/qt/label.h"
#include "platform/qt/panel.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/radiogroup.h"

namespace plat::qt {

namespace {

// The class made for each kind is a contract: ControlPeer and ConnectActions cast the widget back
// by the control's kind without a check, so a change here must be matched there. MakeWidget uses
// the result untested, so a new kind needs its own case.
QWidget* MakeOfKind(TForm& form, TControl& control, QWidget& parent)
{
    switch (control.Kind()) {
    case TControlKind::Panel:
        return new Panel(TPanel::BevelWidth, &parent);
    case TControlKind::Image: {
        auto& image = static_cast<TImage&>(control);
        auto* widget = new ImageControl(form, image, Text(form.ImageCharacters()), &parent);
        // This keeps Tab and clicks from moving the focus here; setFocus called from code ignores
        // the policy.
        widget->setFocusPolicy(Qt::NoFocus);
        image.SetCanvas(&widget->Canvas());
        return widget;
    }
    case TControlKind::Button: {
        auto* button = new QPushButton(&parent);
        // Goes through the same helper as later caption changes, because setText alone would bring
        // back Qt's Alt+letter shortcut.
        SetButtonCaption(*button, control.Caption());
        return button;
    }
    case TControlKind::RadioGroup:
        return new RadioGroup(static_cast<const TRadioGroup&>(control), &parent);
    case TControlKind::Label:
        return new Label(static_cast<const TLabel&>(control), &parent);
    }
    return nullptr;
}

// What assistive technology reads of a control, and of each item of a radio group.
void Describe(QWidget& widget, const TControl& control)
{
    ShowFace(widget, AccessibleFace(control));
    if (control.Kind() != TControlKind::RadioGroup)
        return;
    const auto& group = static_cast<const TRadioGroup&>(control);
    // One index picks both the item's widget and its face, so the two must keep the same order; a
    // group without items gets only its own face.
    for (int i = 0; i < static_cast<int>(group.Items().size()); ++i)
        ShowFace(*static_cast<RadioGroup&>(widget).Item(i), AccessibleItemFace(group, i));
}

}  // namespace

QWidget* MakeWidget(TForm& form, TControl& control, QWidget& parent)
{
    QWidget* widget = MakeOfKind(form, control, parent);
    widget->setObjectName(Text(control.Name()));
    widget->setGeometry(ToQRect(control.BoundsRect()));
    Describe(*widget, control);
    return widget;
}

}  // namespace plat::qt
