// Logical and device pixels.
#include "platform/pixels.h"

#include <cmath>

namespace plat {

int DevicePixel(int logical, double ratio) { return static_cast<int>(std::lround(logical * ratio)); }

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

}  // namespace plat
