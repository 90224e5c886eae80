// Prints every character the page writes in its faces: the captions and labels of the form, the marks of the board,
// and the error box's texts. The build cuts the page's fonts down to these.
#include <cstdio>
#include <string>

#include "platform/application.h"
#include "platform/checked.h"
#include "platform/web/bridge.h"
#include "ui/PlimsaU.h"

int main()
{
    const plat::TFormDesign& design = TFormPlimsa::Design();
    const std::string errorBox = plat::TApplication::Title() + plat::ERangeError().what() +
                                 plat::EIntOverflow().what() + "." + plat::web::ErrorBoxButton;
    std::printf("%s%s%s\n", design.TextCharacters.c_str(), design.ImageCharacters.c_str(), errorBox.c_str());
    return 0;
}
