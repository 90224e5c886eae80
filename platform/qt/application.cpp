// The application object and its default error report.
#include "platform/qt/application.h"

#include <QFileInfo>
#include <QMessageBox>

namespace plat {

namespace {

ErrorReporter& Reporter()
{
    static ErrorReporter reporter;
    return reporter;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // The one place where run-time errors are caught: handlers stay free of error handling, and whatever a
    // handler changed before the failed check stays changed, as it would with no report at all.
    try {
        return QApplication::notify(receiver, event);
    } catch (const ERunError& err) {
        ReportError(err);
        return true;
    }
}

void Application::ReportError(const ERunError& err)
{
    // No title is ever set for the program, so the box carries the executable's name.
    const QString caption = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString message = QString::fromUtf8(err.what()) + QLatin1Char('.');
    if (Reporter())
        Reporter()(caption, message);
    else
        ShowErrorBox(caption, message);
}

void Application::SetErrorReporter(ErrorReporter reporter) { Reporter() = std::move(reporter); }

void Application::ShowErrorBox(const QString& caption, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok);
    box.exec();
}

}  // namespace plat
