// The form's window: its own properties, its controls' widgets with their peers, and the window's own events (show,
// resize, close) handed to the form.
#include "platform/qt/formwindow.h"

#include <QCloseEvent>

#include "platform/qt/accessible.h"
#include "platform/qt/announcer.h"
#include "platform/qt/controlactions.h"
#include "platform/qt/controlfactory.h"
#include "platform/qt/fonts.h"
#include "platform/qt/keyfilter.h"
#include "platform/qt/qtcolor.h"
#include "platform/qt/qtconvert.h"
#include "platform/qt/radiogroup.h"

namespace plat::qt {

FormWindow::FormWindow(TForm& form) : form_(form)
{
    InstallAccessibleFaces();
    SetFormProperties();
    MakeControls();
    SetFonts();
    form.SetPeer(this);
    new KeyFilter(*this, form);
    focusWatch_.emplace(form, widgets_);
}

void FormWindow::SetFormProperties()
{
    setWindowTitle(Text(form_.Caption()));
    ShowFace(*this, AccessibleFace(form_));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(form_.Color()));
    setPalette(colours);
    setAutoFillBackground(true);
    // The face that holds every caption, from the start: the controls measure their captions as they are made, and
    // with Qt's default font, or any other than the final one, that would load fonts the window never draws with.
    setFont(MakeFont(form_.Font(), Text(form_.TextCharacters())));
    resize(form_.ClientSize().Width, form_.ClientSize().Height);
}

// One widget per control, each with its peer; a radio group's item widgets are registered as its items, so that the
// focus on one is the group's.
void FormWindow::MakeControls()
{
    // Parents come before their children in the form's list.
    for (const auto& control : form_.AllControls()) {
        QWidget* widget = MakeWidget(form_, *control, control->Parent() ? *widgets_.Of(*control->Parent()) : *this);
        widgets_.Add(*control, widget);
        if (auto* group = qobject_cast<RadioGroup*>(widget))
            for (int i = 0; i < group->Count(); ++i)
                widgets_.AddItem(*control, group->Item(i));
        peers_.push_back(std::make_unique<ControlPeer>(*control, *widget));
        control->SetPeer(peers_.back().get());
        ConnectActions(form_, *control, *widget, *this);
    }
}

void FormWindow::SetFonts()
{
    // Faces that hold every character the window writes, as the form's does, so that the captions read right even
    // on a system without the Japanese faces the design names. Controls without a font of their own take the form's
    // from their parent.
    const QString characters = Text(form_.TextCharacters());
    widgets_.ForEach([&](const TControl& control, QWidget* widget) {
        if (control.HasOwnFont())
            widget->setFont(MakeFont(control.Font(), characters));
    });
}

void FormWindow::ShowCentred()
{
    form_.Shown();
    centring_.Centre();
    show();
}

bool FormWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    centring_.Handled(*event);
    return handled;
}

void FormWindow::ClientSizeChanged() { resize(form_.ClientSize().Width, form_.ClientSize().Height); }

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    form_.Resized(width(), height());
}

void FormWindow::FocusControl(TControl& control)
{
    if (QWidget* widget = widgets_.Of(control))
        FocusWidget(*widget);
}

void FormWindow::Announce(const std::string& text) { Announcer::Say(*this, Text(text)); }

void FormWindow::Closed()
{
    // From the close box the window is closing already.
    if (!closing_)
        close();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The close box and Alt+F4 close the form as its own Close does, and with the main form the program ends.
    closing_ = true;
    form_.Close();
    closing_ = false;
    QWidget::closeEvent(event);
}

}  // namespace plat::qt
