// A face (accessibility.h) as the page shows it to a screen reader: its role in ARIA and its texts on the element,
// and each cell of a grid's on the cell's element.
#pragma once

#include "platform/accessibility.h"

namespace plat::web {

// Shows the face of the control the page numbers id, or of the window (-1).
void ShowFace(int id, const TAccessibleFace& face);
// Shows the face of one cell of the grid of the image the page numbers id.
void ShowCellFace(int id, TCellPlace place, const TAccessibleCellFace& face);

}  // namespace plat::web
