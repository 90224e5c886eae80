// The random source: uniform integers in 0..n-1, seeded once from the clock or from a fixed seed.
#pragma once

#include <cstdint>
#include <random>

namespace plat {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0) : engine_(seed) {}

    // Seeds from the clock; the program does this once, at start-up.
    void Randomize();
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // A uniform integer in 0..n-1; n must be at least 1.
    int Random(int n);

private:
    std::mt19937_64 engine_;
};

}  // namespace plat
