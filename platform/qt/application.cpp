// The application object and its error box.
#include "platform/qt/application.h"

#include <QMessageBox>

#include "platform/application.h"
#include "platform/qt/accessible.h"

namespace plat::qt {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // The executable's own file rather than argv[0], which a launcher may set to anything: the error box is
    // captioned with the name of the program that is running.
    TApplication::SetExeName(QCoreApplication::applicationFilePath().toStdString());
    TApplication::SetErrorReport(&Application::ShowErrorBox);
}

void Application::ShowErrorBox(const std::string& caption, const std::string& message)
{
    // An alert to assistive technology, which reads its message with it.
    InstallAccessibleFaces();
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), QString::fromStdString(message),
                    QMessageBox::Ok);
    box.exec();
}

}  // namespace plat::qt
