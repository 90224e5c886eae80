// The window's place on the screen: its frame centred on the primary screen's available area, once the window
// manager has framed it.
#pragma once

#include <QEvent>
#include <QMargins>
#include <QWidget>

namespace plat::qt {

class FrameCentring {
public:
    explicit FrameCentring(QWidget& window) : window_(window) {}

    // Centres the frame the window has now, and again when the window manager frames it.
    void Centre();
    // Called after the window has handled each of its events.
    void Handled(const QEvent& event);

private:
    QMargins FrameMargins() const;
    void CentreFrame();

    QWidget& window_;
    // The frame the window manager had added when the window was centred; until it adds the real one, which it
    // does only once the window is mapped, the window is centred again when the frame changes.
    bool awaitingFrame_ = false;
    QMargins centredMargins_;
};

}  // namespace plat::qt
