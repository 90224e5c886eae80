// Qt's image format plugins, loaded on a thread of their own while the window is made.
#include "platform/qt/imageplugins.h"

#include <system_error>

#include <QBuffer>
#include <QImageReader>

namespace plat::qt {

ImagePluginsLoader::ImagePluginsLoader()
{
    try {
        thread_ = std::thread([] {
            // Given data of no named format, the reader asks every plugin whether it knows it, and so loads each one;
            // the data is empty, so none does. The loaded plugins belong to the main thread, as Qt makes them.
            QBuffer empty;
            QImageReader(&empty).canRead();
        });
    } catch (const std::system_error&) {
        // Without a thread the style's first drawing loads them, as it always could.
    }
}

ImagePluginsLoader::~ImagePluginsLoader()
{
    if (thread_.joinable())
        thread_.join();
}

}  // namespace plat::qt
