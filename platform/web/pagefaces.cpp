// Prints the style sheet's rule that names the form's face for what the page writes outside the window (its notes,
// the error box): the same CSS font-family list the program gives the window's controls, which the build writes
// into the sheet, so that the list is made in one place. The form's font comes on the input as plimsa_form_font
// prints it: the face name, then "fixed" or "proportional".
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/web/cssfamily.h"

int main()
{
    plat::TFontSpec font;
    std::string pitch;
    if (!std::getline(std::cin, font.Name) || !std::getline(std::cin, pitch) || font.Name.empty()) {
        std::fprintf(stderr, "plimsa_page_faces: expected the form's face name and pitch on the input\n");
        return 1;
    }
    font.FixedPitch = pitch == "fixed";
    const std::string family = plat::web::CssFamily(font);
    std::printf(":root {\n  --plimsa-form-family: %s;\n}\n", family.c_str());
    return 0;
}
