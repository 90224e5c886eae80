// The window's keys: each press and release goes to the form's keyboard rules once, where it was typed.
#include "platform/qt/keyfilter.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/qt/keypress.h"

namespace plat::qt {

KeyFilter::KeyFilter(QWidget& window, TForm& form) : QObject(&window), window_(window), form_(form)
{
    window.installEventFilter(this);
    for (QWidget* child : window.findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // A key the focused widget leaves travels on to its parents; the rules see it once, where it was typed.
    QWidget* focused = QApplication::focusWidget();
    const QObject* typedAt = focused && window_.isAncestorOf(focused) ? focused : &window_;
    if (watched != typedAt)
        return false;
    // A key the rules use goes no further: a button must not click on a Space the form takes, an arrow must not
    // move a radio check the rules moved already. A held key repeats as a release and a press, both flagged as
    // repeats: the press is one more KeyDown, the release no release at all.
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress)
        return form_.KeyDown(ToKeyPress(key));
    return !key.isAutoRepeat() && form_.KeyUp(ToKeyPress(key));
}

}  // namespace plat::qt
