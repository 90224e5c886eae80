// Prints every character the window writes: the captions and labels of the form and the marks of the board. A back
// end that ships its own fonts cut down to what it shows (the page) takes them from here at build time, so that it
// needs no part of the form itself.
#include <cstdio>

#include "ui/PlimsaU.h"

int main()
{
    const plat::TFormDesign& design = TFormPlimsa::Design();
    std::printf("%s%s\n", design.TextCharacters.c_str(), design.ImageCharacters.c_str());
    return 0;
}
