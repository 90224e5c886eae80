// A button's caption as its widget shows it: Qt's "&" underlining, without Qt's shortcut.
#include "platform/qt/buttoncaption.h"

#include <QKeySequence>

#include "platform/qt/qtconvert.h"

namespace plat::qt {

void SetButtonCaption(QPushButton& button, const std::string& caption)
{
    button.setText(Text(caption));
    // The caption's "&" still underlines the accelerator letter, but the form's keyboard rules press the buttons
    // (with or without Alt, wherever the focus is), so Qt's own Alt+letter shortcut, which clicks only after a
    // delay, is given up.
    button.setShortcut(QKeySequence());
}

}  // namespace plat::qt
