// The Qt form host: realises a form as its window (formwindow.h) and shows it.
#include "platform/qt/formhost.h"

#include "platform/qt/formwindow.h"

namespace plat::qt {

struct QtFormHost::Impl {
    std::unique_ptr<FormWindow> window;
};

QtFormHost::QtFormHost() : impl_(std::make_unique<Impl>()) {}

QtFormHost::~QtFormHost() = default;

void QtFormHost::Realize(TForm& form) { impl_->window = std::make_unique<FormWindow>(form); }

void QtFormHost::Show() { impl_->window->ShowCentred(); }

QWidget* QtFormHost::Window() const { return impl_->window.get(); }

}  // namespace plat::qt
