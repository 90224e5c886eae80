// The window's keys: every key typed in the window passes the form's keyboard rules first, whichever control has
// the focus, and a key the rules use goes no further.
#pragma once

#include <QObject>
#include <QWidget>

#include "platform/forms.h"

namespace plat::qt {

class KeyFilter : public QObject {
public:
    // Watches the window and every widget in it as they are now: make it once the controls are made.
    KeyFilter(QWidget& window, TForm& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    TForm& form_;
};

}  // namespace plat::qt
