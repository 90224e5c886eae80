// The random source, on the standard library's 64-bit Mersenne twister.
#include "platform/random.h"

#include <chrono>

#include "platform/checked.h"

namespace plat {

void RandomSource::Randomize()
{
    engine_.seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

int RandomSource::Random(int n)
{
    CheckRange(n, 1, INT32_MAX);
    // Rejection sampling keeps every value equally likely whatever n is, and unlike
    // std::uniform_int_distribution it gives the same sequence with every standard library.
    const std::uint64_t range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t r;
    do {
        r = engine_();
    } while (r >= limit);
    return static_cast<int>(r % range);
}

}  // namespace plat
