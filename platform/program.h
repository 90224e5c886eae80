// The program's frame, implemented by the back end it is built with: the application, the host that makes the
// main form's widgets, and the event loop.
#pragma once

#include "platform/forms.h"

namespace plat {

class TProgram {
public:
    // Initialises the application: the toolkit, the error report, the title from the executable's name.
    TProgram(int argc, char** argv);
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    // The host for the main form, which the program creates next.
    TFormHost& Host();

    // Shows the main form centred on the primary screen with the focus on its first tab stop, and runs the event
    // loop until the form closes. Returns the program's exit code.
    int Run(TForm& mainForm);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace plat
