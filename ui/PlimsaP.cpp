// The main program: the application, its one window, and the event loop that runs until the window closes. The
// back end is the one this program is built with.
#include "platform/program.h"
#include "ui/PlimsaU.h"

int main(int argc, char** argv)
{
    plat::TProgram program(argc, argv);
    TFormPlimsa form(program.Host());
    return program.Run(form);
}
