// The panel control: a raised frame that holds other controls. A class of its own so that assistive technology can
// tell it from any other frame.
#pragma once

#include <QFrame>

namespace plat::qt {

class Panel : public QFrame {
    Q_OBJECT

public:
    Panel(int bevelWidth, QWidget* parent) : QFrame(parent)
    {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(bevelWidth);
    }
};

}  // namespace plat::qt
