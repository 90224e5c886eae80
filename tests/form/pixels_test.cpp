// Logical and device pixels at the ratios the density suites run at: the device pixels a run of logical pixels
// spans, and a pointer's position mapped back to the logical pixel drawn under it.
#include <string>

#include <gtest/gtest.h>

#include "platform/pixels.h"

namespace {

constexpr double Ratios[] = {1, 1.1, 1.2, 1.25, 1.5, 1.75, 2, 2.5, 3, 4};

TEST(Pixels, ABoxOfTheDeviceSpanHoldsARunOfLogicalPixelsWhereverItStarts)
{
    for (const double ratio : Ratios) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        for (int length = 0; length <= 40; ++length)
            for (int start = 0; start <= 400; ++start)
                ASSERT_LE(plat::DevicePixel(start + length, ratio) - plat::DevicePixel(start, ratio),
                          plat::DeviceSpan(length, ratio))
                    << length << " logical pixels from " << start;
    }
}

TEST(Pixels, APointerReachesTheLogicalPixelDrawnUnderIt)
{
    for (const double ratio : Ratios) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        // The screen's events: a device pixel divided by the ratio, with the division's error.
        for (int device = 0; device <= 1000; ++device)
            ASSERT_EQ(plat::LogicalPixelAt(device / ratio, ratio), plat::LogicalPixel(device, ratio))
                << "device pixel " << device;
        // A synthetic event's whole logical position: its own pixel, not the one before whose last device pixel
        // the position times the ratio may fall in.
        for (int logical = 0; logical <= 500; ++logical)
            ASSERT_EQ(plat::LogicalPixelAt(logical, ratio), logical) << "logical position " << logical;
    }
}

}  // namespace
