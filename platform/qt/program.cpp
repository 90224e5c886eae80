// The program on Qt: the application object, the desktop identity, the main form's host and the event loop.
#include "platform/program.h"

#include <QIcon>

#include "platform/qt/application.h"
#include "platform/qt/formhost.h"

namespace plat {

namespace {

// The desktop id ties the window to its menu entry; the icon comes from the theme, or from the copies built into
// the program when the theme lacks it. No application title is set: error boxes carry the executable's name.
void SetDesktopIdentity([[maybe_unused]] QApplication& application)
{
#ifdef PLIMSA_APP_ID
    QGuiApplication::setDesktopFileName(QStringLiteral(PLIMSA_APP_ID));
    QIcon bundled;
    for (int size : {16, 32, 48, 64, 128, 256})
        bundled.addFile(QStringLiteral(":/icons/%1x%1/apps/" PLIMSA_APP_ID ".png").arg(size));
    application.setWindowIcon(QIcon::fromTheme(QStringLiteral(PLIMSA_APP_ID), bundled));
#endif
}

}  // namespace

struct TProgram::Impl {
    Impl(int argc, char** argv) : argc(argc), application(this->argc, argv) {}

    int argc;  // QApplication keeps a reference to it for its whole life
    Application application;
    QtFormHost host;
};

TProgram::TProgram(int argc, char** argv) : impl_(new Impl(argc, argv))
{
    SetDesktopIdentity(impl_->application);
}

TProgram::~TProgram() { delete impl_; }

TFormHost& TProgram::Host() { return impl_->host; }

int TProgram::Run(TForm& mainForm)
{
    // The host made this form's window; closing it ends the loop, as the last window closed.
    if (mainForm.IsClosed())
        return 0;
    impl_->host.Show();
    return impl_->application.exec();
}

}  // namespace plat
