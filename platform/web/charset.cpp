// Prints the characters of the error box's texts, which the page writes in its faces beyond the window's own (the
// build takes those from the form, ui/characters.cpp, and the page's notes from its text) and cuts them down to.
#include <cstdio>
#include <string>

#include "platform/application.h"
#include "platform/checked.h"
#include "platform/web/bridge.h"

int main()
{
    const std::string errorBox = plat::TApplication::Title() + plat::ERangeError().what() +
                                 plat::EIntOverflow().what() + "." + plat::web::ErrorBoxButton;
    std::printf("%s\n", errorBox.c_str());
    return 0;
}
