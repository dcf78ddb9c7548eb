#pragma once
/// Wall-clock time in UTC and its text form, for the life timers.
///
/// The text form is fixed: "YYYY-MM-DD HH:MM:SS" (UTC, whole seconds), e.g.
/// "2026-12-23 10:00:00". It never equals "var".

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace tf {

/// Seconds since 1970-01-01 00:00:00 UTC.
using UtcSeconds = std::int64_t;

std::string formatDateTime(UtcSeconds t);
/// Parses exactly the form `formatDateTime` writes; nullopt for anything else.
std::optional<UtcSeconds> parseDateTime(const std::string& text);
inline UtcSeconds addMinutes(UtcSeconds t, int minutes) {
    return t + 60LL * minutes;
}

class Clock {
public:
    virtual ~Clock() = default;
    virtual UtcSeconds nowUtc() const = 0;
    /// Called by the game once per frame with unscaled frame time (a fake clock advances).
    virtual void advance(double seconds) {}
    /// Jumps a fake clock; the system clock ignores it.
    virtual void jump(double seconds) {}
};

class SystemClock : public Clock {
public:
    UtcSeconds nowUtc() const override;
};

/// Starts at a given moment and advances with unscaled game time (`--now`, tests).
class FakeClock : public Clock {
public:
    explicit FakeClock(UtcSeconds start) : now_(static_cast<double>(start)) {}
    UtcSeconds nowUtc() const override {
        // Frame times are floats: fifty 0.02 s frames sum to a hair under a second, which
        // must still read as one whole second.
        return static_cast<UtcSeconds>(std::floor(now_ + 1e-4));
    }
    void advance(double seconds) override { now_ += seconds; }
    void jump(double seconds) override { now_ += seconds; }

private:
    double now_;
};

}  // namespace tf
