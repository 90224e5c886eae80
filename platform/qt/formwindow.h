// The form's window: the client area is the form's, the frame the window manager's. It holds the controls' widgets
// and their peers, and is the form's peer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "platform/forms.h"
#include "platform/qt/centring.h"
#include "platform/qt/controlpeer.h"
#include "platform/qt/controlwidgets.h"
#include "platform/qt/focus.h"

namespace plat::qt {

class FormWindow : public QWidget, public TFormPeer {
    // A class name of its own, by which assistive technology's factory knows the form's window (accessible.cpp).
    Q_OBJECT

public:
    explicit FormWindow(TForm& form);

    void ShowCentred();

    // TFormPeer
    void ClientSizeChanged() override;
    void FocusControl(TControl& control) override;
    void Closed() override;
    void Announce(const std::string& text) override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetFormProperties();
    void MakeControls();
    void SetFonts();

    TForm& form_;
    ControlWidgets widgets_;
    std::vector<std::unique_ptr<ControlPeer>> peers_;
    // Made once the controls are; it goes before the controls' widgets do.
    std::optional<FocusWatch> focusWatch_;
    FrameCentring centring_{*this};
    bool closing_ = false;
};

}  // namespace plat::qt
