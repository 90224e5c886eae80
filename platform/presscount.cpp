// Counting presses in quick succession.
#include "platform/presscount.h"

#include <cstdlib>

namespace plat {

namespace {

// A run goes on by one press, and never past a limit: from there on the count steps back and forth, so that each
// press still alternates a single and a double one.
int Next(int count) { return count < 1'000'000 ? count + 1 : count - 1; }

}  // namespace

bool PressCounter::Follows(const Press& press, const PressReach& reach) const
{
    if (!last_ || last_->Button != press.Button)
        return false;
    const std::int64_t elapsed = press.Time - last_->Time;
    return elapsed >= 0 && elapsed <= reach.Time && std::abs(press.X - last_->X) <= reach.Distance &&
           std::abs(press.Y - last_->Y) <= reach.Distance;
}

int PressCounter::Count(const Press& press, const PressReach& reach)
{
    const bool follows = Follows(press, reach);
    if (press.PlatformCount <= 0)
        count_ = follows ? Next(count_) : 1;
    else if (press.PlatformCount == 1 && follows && count_ % 2 == 0)
        count_ = Next(count_);  // the platform started over after its double one
    else
        count_ = press.PlatformCount;
    last_ = press;
    return count_;
}

}  // namespace plat
