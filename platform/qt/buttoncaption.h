// A button's caption as its widget shows it.
#pragma once

#include <string>

#include <QPushButton>

namespace plat::qt {

void SetButtonCaption(QPushButton& button, const std::string& caption);

}  // namespace plat::qt
