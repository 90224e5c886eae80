// The program's frame in the browser: the page's error box, the host, and an event loop that is the browser's own.
#include "platform/program.h"

#include <emscripten/emscripten.h>

#include "platform/application.h"
#include "platform/web/bridge.h"
#include "platform/web/webhost.h"

namespace plat {

struct TProgram::Impl {
    web::WebHost host;
};

// The application's title stays its default, "plimsa": the base name of the page's program, plimsa.js. The browser
// hands main() no name of its own.
TProgram::TProgram(int, char**) : impl_(new Impl)
{
    TApplication::SetErrorReport(
        [](const std::string& caption, const std::string& message) {
            plimsa_web_error(caption.c_str(), message.c_str(), web::ErrorBoxButton);
        });
}

TProgram::~TProgram() { delete impl_; }

TFormHost& TProgram::Host() { return impl_->host; }

int TProgram::Run(TForm&)
{
    impl_->host.Show();
    // The browser runs the event loop. Leave main() without unwinding its stack: the program, its host and the form
    // declared in main() stay alive for the page's life, and the page's events reach them through the host.
    emscripten_exit_with_live_runtime();
    return 0;
}

}  // namespace plat
