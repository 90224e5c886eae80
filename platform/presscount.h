// Counting presses in quick succession, the one rule for every back end's mouse and touch: the count the form's
// MouseDown takes, from which it tells a press from a double-click.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/forms.h"

namespace plat {

// How near in time and place a press must follow the last one to count with it, as the platform sets it for its
// double-click or double tap: milliseconds, and logical pixels either way.
struct PressReach {
    std::int64_t Time = 0;
    int Distance = 0;
};

// One press: its button, its pixel of the image, its time in milliseconds, and the platform's own count of it (0
// where the platform counts none, as for a tap).
struct Press {
    TMouseButton Button = TMouseButton::mbLeft;
    int X = 0;
    int Y = 0;
    std::int64_t Time = 0;
    int PlatformCount = 0;
};

class PressCounter {
public:
    // How many presses in quick succession this one ends. The platform's count is taken where it gives one. Where
    // it counts none, presses of one button near enough to the last count on. Where it starts over after a double
    // one, as Qt and Windows do (a third quick press is a single press to them), the count goes on past it (3, not
    // 1), so that what the third press means is the form's pairing rule everywhere, not each platform's.
    // reach: the platform's limits as the user has them set now.
    int Count(const Press& press, const PressReach& reach);

private:
    bool Follows(const Press& press, const PressReach& reach) const;

    std::optional<Press> last_;
    int count_ = 0;
};

}  // namespace plat
