// The main program: the application, its one window, and the event loop that runs until the window closes.
#include <QIcon>

#include "platform/qt/application.h"
#include "ui/PlimsaU.h"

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

int main(int argc, char** argv)
{
    plat::Application application(argc, argv);
    SetDesktopIdentity(application);
    TFormPlimsa form;
    form.show();
    return application.exec();
}
