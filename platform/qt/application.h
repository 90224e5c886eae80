// The application object: Qt's QApplication, named after the executable, with the error box as the application's
// error report (the form's events run their handlers through it).
#pragma once

#include <string>

#include <QApplication>

namespace plat::qt {

class Application : public QApplication {
public:
    // Names the application after its executable and installs the error box as the report.
    Application(int& argc, char** argv);

    // The report the program shows: a modal box with the critical icon and a single OK button.
    static void ShowErrorBox(const std::string& caption, const std::string& message);
};

}  // namespace plat::qt
