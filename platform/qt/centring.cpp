// The window's frame centred on the primary screen, and centred again once the window manager has framed it.
#include "platform/qt/centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace plat::qt {

void FrameCentring::Centre()
{
    CentreFrame();
    awaitingFrame_ = true;
}

// A window manager frames the window once it is mapped and moves the client into the frame; the first frame seen is
// the one to centre.
void FrameCentring::Handled(const QEvent& event)
{
    if (awaitingFrame_ && (event.type() == QEvent::Move || event.type() == QEvent::Resize) &&
        FrameMargins() != centredMargins_) {
        awaitingFrame_ = false;
        CentreFrame();
    }
}

QMargins FrameCentring::FrameMargins() const
{
    const QRect frame = window_.frameGeometry();
    const QRect client = window_.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

void FrameCentring::CentreFrame()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    // The position of a top-level window is its frame's; the frame is centred, not the client area.
    window_.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window_.frameGeometry().size(),
                                     primary->availableGeometry())
                     .topLeft());
    centredMargins_ = FrameMargins();
}

}  // namespace plat::qt
