#pragma once
/// The global rule whether two physics layers collide (32 × 32, symmetric). Owned by
/// the `Game`, so it outlives scene loads. Default: everything collides.

#include <array>
#include <cstdint>

namespace tf {

class LayerRules {
public:
    static constexpr int kLayers = 32;

    LayerRules() { mask_.fill(0xFFFFFFFFu); }
    bool collides(int a, int b) const {
        if (!valid(a) || !valid(b)) return false;
        return (mask_[a] >> b) & 1u;
    }
    /// Takes effect at the next physics step: running contacts of a pair switched off
    /// end, overlapping bodies of a pair switched on touch again.
    void set(int a, int b, bool collide) {
        if (!valid(a) || !valid(b)) return;
        setBit(a, b, collide);
        setBit(b, a, collide);
        ++version_;
    }
    /// Bit b set when layer `a` collides with layer b.
    std::uint32_t mask(int a) const { return valid(a) ? mask_[a] : 0; }
    /// Changes with every `set`, so the physics knows when to look again.
    std::uint64_t version() const { return version_; }

private:
    static bool valid(int l) { return l >= 0 && l < kLayers; }
    void setBit(int a, int b, bool on) {
        if (on)
            mask_[a] |= (1u << b);
        else
            mask_[a] &= ~(1u << b);
    }
    std::array<std::uint32_t, kLayers> mask_{};
    std::uint64_t version_ = 0;
};

}  // namespace tf
