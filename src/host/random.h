#pragma once
/// Seedable random whole numbers (`--seed`).

#include <algorithm>
#include <cstdint>
#include <random>

namespace tf {

class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    /// The engine's next 64 bits as they are (a seed drawn for a scene of its own).
    std::uint64_t bits() { return engine_(); }
    /// A whole number from `min` to `maxExclusive` − 1; `min` when the range is empty.
    /// Drawn by rejection from the engine's own bits rather than through the standard
    /// distributions, whose results differ between standard libraries: the browser build
    /// (libc++) must draw the same numbers as the desktop (libstdc++).
    int range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
        std::uint64_t x = engine_();
        while (x >= limit) x = engine_();
        return static_cast<int>(min + static_cast<std::int64_t>(x % span));
    }
    /// A number from `min` to `max`, from the engine's top 53 bits (see above).
    float range(float min, float max) {
        if (max <= min) return min;
        const double unit = static_cast<double>(engine_() >> 11) * 0x1.0p-53;  // [0, 1)
        return std::min(max, static_cast<float>(min + unit * (static_cast<double>(max) - min)));
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace tf
