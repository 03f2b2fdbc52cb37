#pragma once
// The random source; seeded std::mt19937 so tests are repeatable.

#include <cstdint>
#include <random>

namespace hexaletra {

class Random {
public:
    explicit Random(std::uint32_t seed = std::random_device{}()) : engine_(seed) {}
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive)
    {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(engine_);
    }
    void seed(std::uint32_t s) { engine_.seed(s); }

private:
    std::mt19937 engine_;
};

}  // namespace hexaletra
