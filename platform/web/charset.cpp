// Prints every character the page writes in its faces beyond the window's own, which the build takes from the form
// (ui/characters.cpp): the error box's texts and what the page says should the program stop. The build cuts the page's fonts down to both.
#include <cstdio>
#include <string>

#include "platform/application.h"
#include "platform/checked.h"
#include "platform/web/bridge.h"

int main()
{
    const std::string errorBox = plat::TApplication::Title() + plat::ERangeError().what() +
                                 plat::EIntOverflow().what() + "." + plat::web::ErrorBoxButton;
    std::printf("%s%s%s\n", errorBox.c_str(), plat::web::OutOfMemoryText, plat::web::StoppedText);
    return 0;
}
