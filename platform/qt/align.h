// Control alignment inside a parent: controls docked to the top or the right edge, and one that fills the rest.
#pragma once

#include <QWidget>

namespace plat {

enum class TAlign { alNone, alTop, alRight, alClient };

// Marks a child control with its alignment; alNone (the default) keeps the position and size it was given.
void SetAlign(QWidget* control, TAlign align);
TAlign Align(const QWidget* control);

// Places the aligned children of parent inside its contents rectangle: alTop controls stack down from the top edge
// in creation order with their own heights, alRight controls line up from the right edge with their own widths,
// and an alClient control takes what is left. Parents call it whenever their size changes.
void AlignControls(QWidget* parent);

}  // namespace plat
