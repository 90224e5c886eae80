// Logical and device pixels.
#include "platform/pixels.h"

#include <cmath>

namespace plat {

namespace {

int NearestDevicePixel(double logical, double ratio) { return static_cast<int>(std::lround(logical * ratio)); }

}  // namespace

int DevicePixel(int logical, double ratio) { return NearestDevicePixel(logical, ratio); }

// Each end of the run moves by at most half a device pixel as it rounds: the run spans a whole number of device
// pixels, less than one more than its length times the ratio.
int DeviceSpan(int logical, double ratio) { return static_cast<int>(std::ceil(logical * ratio)); }

int LogicalPixel(int device, double ratio)
{
    // A first guess, then the one or two steps the rounding of DevicePixel can put it off by.
    int logical = static_cast<int>(std::floor(device / ratio));
    while (DevicePixel(logical + 1, ratio) <= device)
        ++logical;
    while (DevicePixel(logical, ratio) > device)
        --logical;
    return logical;
}

int LogicalPixelAt(double position, double ratio) { return LogicalPixel(NearestDevicePixel(position, ratio), ratio); }

}  // namespace plat
