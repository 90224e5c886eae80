// The Qt form host: makes one Qt widget per component of a form, keeps each widget in step with its component, and
// passes the user's actions back to the components.
#pragma once

#include <memory>

#include <QWidget>

#include "platform/forms.h"

namespace plat::qt {

class QtFormHost : public TFormHost {
public:
    QtFormHost();
    ~QtFormHost() override;

    // Makes the widgets of one form, the window and its controls; a host holds one form.
    void Realize(TForm& form) override;

    // Shows the window with its frame centred on the primary screen's available area, and gives the focus to the
    // form's first tab stop.
    void Show();

    // The form's window. Each control's widget in it carries the design's name of the control as its object name.
    QWidget* Window() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat::qt
