#pragma once
/// Seedable random whole numbers (`--seed`).

#include <cstdint>
#include <random>

namespace tf {

class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    /// A whole number from `min` to `maxExclusive` − 1; `min` when the range is empty.
    int range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
    }
    float range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace tf
