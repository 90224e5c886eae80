// The application object: Qt's QApplication with the default error report for run-time errors no handler catches.
#pragma once

#include <functional>

#include <QApplication>
#include <QString>

#include "platform/checked.h"

namespace plat {

// Shows one error: the caption of the box and its message (the error's text with its closing full stop).
using ErrorReporter = std::function<void(const QString& caption, const QString& message)>;

class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // Every event passes through here. A range or overflow error that escapes an event handler abandons that
    // handler and is reported; the event loop then goes on with whatever state the handler left.
    bool notify(QObject* receiver, QEvent* event) override;

    // Reports err as an unhandled run-time error: caption the executable's base name, message its text and ".".
    static void ReportError(const ERunError& err);

    // Replaces the report (tests record it instead of showing a modal box); an empty function restores the box.
    static void SetErrorReporter(ErrorReporter reporter);

    // The default report: a modal box with the critical icon and a single OK button.
    static void ShowErrorBox(const QString& caption, const QString& message);
};

}  // namespace plat
