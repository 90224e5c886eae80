// Qt's key events as the form's keyboard rules see them: the keys they know, with the modifiers held.
#include "platform/qt/keypress.h"

#include "platform/qt/shiftstate.h"

namespace plat::qt {

// Letters come from the key, not the text: with Alt or Ctrl held the text may be empty or a control character.
TKeyPress ToKeyPress(const QKeyEvent& event)
{
    TKeyPress key;
    key.Shift = ShiftStateOf(event.modifiers());
    switch (event.key()) {
    case Qt::Key_Tab:
        key.Key = TKey::Tab;
        break;
    case Qt::Key_Backtab:  // what the window system sends for Shift+Tab
        key.Key = TKey::Tab;
        key.Shift |= ssShift;
        break;
    case Qt::Key_Left:
        key.Key = TKey::Left;
        break;
    case Qt::Key_Right:
        key.Key = TKey::Right;
        break;
    case Qt::Key_Up:
        key.Key = TKey::Up;
        break;
    case Qt::Key_Down:
        key.Key = TKey::Down;
        break;
    case Qt::Key_Space:
        key.Key = TKey::Space;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key.Key = TKey::Enter;
        break;
    case Qt::Key_F6:
        key.Key = TKey::F6;
        break;
    default:
        // Qt names the letter and digit keys by their ASCII characters; the form decides which are accelerators.
        if ((event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) ||
            (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9)) {
            key.Key = TKey::Character;
            key.Character = static_cast<char32_t>(event.key());
        }
        break;
    }
    return key;
}

}  // namespace plat::qt
