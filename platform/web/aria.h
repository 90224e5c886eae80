// A face (accessibility.h) as the page shows it to a screen reader: its role in ARIA and its texts on the element.
#pragma once

#include "platform/accessibility.h"

namespace plat::web {

// Shows the face of the control the page numbers id, or of the window (-1).
void ShowFace(int id, const TAccessibleFace& face);

}  // namespace plat::web
