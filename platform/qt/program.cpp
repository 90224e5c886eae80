// The program on Qt: the application object, the desktop identity, the main form's host and the event loop.
#include "platform/program.h"

#include <functional>
#include <memory>

#include "platform/qt/application.h"
#include "platform/qt/formhost.h"
#include "platform/qt/imageplugins.h"
#include "platform/qt/windowicon.h"

namespace plat {

namespace {

// The desktop id ties the window to its menu entry. No application title is set: error boxes carry the
// executable's name.
void SetDesktopIdentity()
{
#ifdef PLIMSA_APP_ID
    QGuiApplication::setDesktopFileName(QStringLiteral(PLIMSA_APP_ID));
#endif
}

// Calls an action once, when the event loop is next free after a widget's first paint: by then the painted
// window has been put on the screen.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget& widget, std::function<void()> action) : widget_(widget), action_(std::move(action))
    {
        widget_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &widget_ && event->type() == QEvent::Paint) {
            widget_.removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] { action_(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& widget_;
    std::function<void()> action_;
};

}  // namespace

struct TProgram::Impl {
    Impl(int argc, char** argv) : argc(argc), application(this->argc, argv) {}

    int argc;  // QApplication keeps a reference to it for its whole life
    qt::Application application;
    qt::ImagePluginsLoader imagePlugins;
    qt::QtFormHost host;
    std::unique_ptr<AfterFirstPaint> iconSetter;
};

TProgram::TProgram(int argc, char** argv) : impl_(new Impl(argc, argv))
{
    SetDesktopIdentity();
}

TProgram::~TProgram() { delete impl_; }

TFormHost& TProgram::Host() { return impl_->host; }

int TProgram::Run(TForm& mainForm)
{
    // The host made this form's window; closing it ends the loop, as the last window closed.
    if (mainForm.IsClosed())
        return 0;
    // The icon belongs to the window manager's frame and lists, not to the window's contents; looking it up in the
    // theme and decoding its six sizes would hold back the first paint, so the window gets it just after.
    impl_->iconSetter = std::make_unique<AfterFirstPaint>(
        *impl_->host.Window(), [this] { qt::SetWindowIcon(impl_->application); });
    impl_->host.Show();
    return impl_->application.exec();
}

}  // namespace plat
