// The application object: Qt's QApplication, with every event dispatched through the application's error report.
#pragma once

#include <string>

#include <QApplication>

namespace plat {

class Application : public QApplication {
public:
    // Names the application after its executable and installs the error box as the report.
    Application(int& argc, char** argv);

    // Every event passes through here. A range or overflow error that escapes an event handler abandons that
    // handler and is reported; the event loop then goes on with whatever state the handler left.
    bool notify(QObject* receiver, QEvent* event) override;

    // The report the program shows: a modal box with the critical icon and a single OK button.
    static void ShowErrorBox(const std::string& caption, const std::string& message);
};

}  // namespace plat
