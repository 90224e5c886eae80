// Prints the form's font as a back end's build reads it: the face name on the first line, "fixed" or
// "proportional" on the second. A back end that names the form's face outside the window (the page's style sheet)
// takes it from here at build time, so that it needs no part of the form itself.
#include <cstdio>

#include "ui/PlimsaU.h"

int main()
{
    const plat::TFontSpec& font = TFormPlimsa::Design().Font;
    std::printf("%s\n%s\n", font.Name.c_str(), font.FixedPitch ? "fixed" : "proportional");
    return 0;
}
