// The application's default error report: a run-time error that escapes an event handler is caught once, where the
// back end dispatches the event, and shown; the event loop then goes on with the state the handler left.
#pragma once

#include <functional>
#include <string>

#include "platform/checked.h"

namespace plat {

// Shows one error: the box's caption and its message (the error's text with its closing full stop). Each back end
// installs its modal box; tests install a recorder.
using TErrorReport = std::function<void(const std::string& caption, const std::string& message)>;

class TApplication {
public:
    // The application's title, which captions the error box. The program never sets one, so it is the base name of
    // the executable, which the back end tells at start-up.
    static const std::string& Title();
    static void SetExeName(const std::string& path);

    static void SetErrorReport(TErrorReport report);
    // Reports err: caption the title, message its text followed by ".".
    static void HandleException(const ERunError& err);

    // Runs one event's handler; a run-time error it raises is reported here and goes no further.
    template <typename Handler>
    static void Dispatch(Handler&& handler)
    {
        try {
            handler();
        } catch (const ERunError& err) {
            HandleException(err);
        }
    }
};

// The base name of a path without its last extension: "/usr/bin/plimsa" and "C:\\games\\plimsa.exe" give "plimsa".
std::string BaseName(const std::string& path);

}  // namespace plat
