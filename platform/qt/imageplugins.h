// Qt's image format plugins, loaded on a thread of their own while the window is made.
#pragma once

#include <thread>

namespace plat::qt {

// The style draws each radio group's frame from a PNG that it reads without naming the format, and Qt's image reader
// then loads every image format plugin, with the libraries they need, to ask each whether it knows the file: that
// lay on the way to the first paint. Made once the application object exists, this loads them on another thread
// while the window, its widgets and their fonts are made, so that the first paint finds them loaded; it waits for
// the thread when it goes, before the application object does.
class ImagePluginsLoader {
public:
    ImagePluginsLoader();
    ~ImagePluginsLoader();
    ImagePluginsLoader(const ImagePluginsLoader&) = delete;
    ImagePluginsLoader& operator=(const ImagePluginsLoader&) = delete;

private:
    std::thread thread_;
};

}  // namespace plat::qt
