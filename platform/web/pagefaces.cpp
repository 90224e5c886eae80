// Prints the style sheet's rule that names the form's face for what the page writes outside the window (its notes,
// the error box): the same CSS font-family list the program gives the window's controls, which the build writes
// into the sheet, so that the list is made in one place.
#include <cstdio>

#include "platform/web/cssfamily.h"
#include "ui/PlimsaU.h"

int main()
{
    const std::string family = plat::web::CssFamily(TFormPlimsa::Design().Font);
    std::printf(":root {\n  --plimsa-form-family: %s;\n}\n", family.c_str());
    return 0;
}
