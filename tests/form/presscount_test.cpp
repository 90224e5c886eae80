// Counting presses in quick succession: the platform's count taken where it gives one, taps counted by time and
// place, and the count carried on where a platform starts over after its double-click.
#include <vector>

#include <gtest/gtest.h>

#include "platform/presscount.h"

namespace {

using plat::TMouseButton;

// Both limits are inclusive, and the distance holds for each axis on its own: in the first series
// 200 to 700 is a gap of exactly 500 and the step from 5,5 to 9,15 is 10 down, yet both count on,
// while 501 or 11 starts over.
constexpr plat::PressReach Reach{500, 10};

struct Series {
    const char* what;
    std::vector<plat::Press> presses;
    // One expected count for each press, in the same order; the vectors are compared whole, so a
    // missing entry fails too.
    std::vector<int> counts;
};

TEST(PressCounter, CountsPressesInQuickSuccession)
{
    constexpr TMouseButton L = TMouseButton::mbLeft, R = TMouseButton::mbRight;
    // A press is its button, X, Y, time and the platform's count, where 0 means it gives none. A
    // platform's 1 becomes 3 only right after its 2.
    const Series series[] = {
        {"taps near in time and place", {{L, 5, 5, 0, 0}, {L, 9, 15, 200, 0}, {L, 0, 6, 700, 0}, {L, 0, 6, 900, 0}},
         {1, 2, 3, 4}},
        {"a tap too late, too far, or of another button starts over",
         {{L, 5, 5, 0, 0}, {L, 5, 5, 501, 0}, {L, 16, 5, 600, 0}, {L, 16, 16, 700, 0}, {R, 16, 16, 800, 0}},
         {1, 1, 1, 1, 1}},
        {"a tap before the last one, as a clock set back makes it", {{L, 5, 5, 1000, 0}, {L, 5, 5, 900, 0}}, {1, 1}},
        {"the platform's own count is taken, whenever the presses came",
         {{L, 5, 5, 0, 1}, {L, 5, 5, 5000, 2}, {L, 5, 5, 5100, 3}, {R, 5, 5, 5200, 2}}, {1, 2, 3, 2}},
        {"after the platform's double-click its fresh start, near enough, goes on",
         {{L, 5, 5, 0, 1}, {L, 5, 5, 100, 2}, {L, 5, 5, 200, 1}, {L, 5, 5, 300, 2}}, {1, 2, 3, 2}},
        {"but not when it is too late, too far or another button's, nor after a single press",
         {{L, 5, 5, 0, 2}, {L, 5, 5, 600, 1}, {L, 5, 5, 700, 2}, {L, 30, 5, 800, 1}, {L, 5, 5, 900, 2},
          {R, 5, 5, 950, 1}, {R, 5, 5, 960, 1}},
         {2, 1, 2, 1, 2, 1, 1}},
    };
    for (const Series& s : series) {
        SCOPED_TRACE(s.what);
        // Fresh for each series, since a count depends on the press before.
        plat::PressCounter counter;
        std::vector<int> counts;
        for (const plat::Press& press : s.presses)
            counts.push_back(counter.Count(press, Reach));
        EXPECT_EQ(counts, s.counts);
    }
}

}  // namespace
