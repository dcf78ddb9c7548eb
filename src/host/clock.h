#pragma once
/// Wall-clock time in UTC and its text form, for the life timers.
///
/// The text form is fixed: "YYYY-MM-DD HH:MM:SS" (UTC, whole seconds), e.g.
/// "2026-12-23 10:00:00". It never equals "var".

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace tf {

/// Seconds since 1970-01-01 00:00:00 UTC.
using UtcSeconds = std::int64_t;

/// The range every clock of the game keeps to, 1970-01-01 00:00:00 to
/// 9999-12-31 23:59:59: each moment in it has a text form that reads back, so a clock
/// jumped by an absurd amount can neither give a lost life back nor store a moment that
/// cannot be read again.
inline constexpr UtcSeconds kFirstMoment = 0;
inline constexpr UtcSeconds kLastMoment = 253402300799;

std::string formatDateTime(UtcSeconds t);
/// Parses exactly the form `formatDateTime` writes; nullopt for anything else.
std::optional<UtcSeconds> parseDateTime(const std::string& text);
/// `t` plus `minutes` (≥ 0), but never past `kLastMoment`, so the result always has a
/// text form that reads back.
inline UtcSeconds addMinutes(UtcSeconds t, int minutes) {
    return std::min<UtcSeconds>(t + UtcSeconds{60} * minutes, kLastMoment);
}

class Clock {
public:
    virtual ~Clock() = default;
    /// Now, in whole seconds (the fraction dropped), within kFirstMoment … kLastMoment.
    virtual UtcSeconds nowUtc() const = 0;
    /// Now with its fraction of a second. Differences to a stored moment are truncated
    /// toward zero (`secondsSince`), which for a moment ahead is not what counting from
    /// the whole second `nowUtc()` gives.
    virtual double nowUtcExact() const { return static_cast<double>(nowUtc()); }
    /// Called by the game once per frame with unscaled frame time (a fake clock advances).
    virtual void advance(double seconds) {}
    /// Jumps a fake clock; the system clock ignores it.
    virtual void jump(double seconds) {}
};

/// Whole seconds from `moment` to now, truncated toward zero: negative when `moment`
/// lies ahead (the clock was set back). 599.7 s ahead gives −599.
long long secondsSince(const Clock& clock, UtcSeconds moment);

class SystemClock : public Clock {
public:
    UtcSeconds nowUtc() const override;
    double nowUtcExact() const override;
};

/// Starts at a given moment and advances with unscaled game time (`--now`, tests). It
/// stays within kFirstMoment … kLastMoment however far it is jumped; a jump or frame time
/// that is not a finite number is ignored.
class FakeClock : public Clock {
public:
    explicit FakeClock(UtcSeconds start)
        : now_(static_cast<double>(std::clamp(start, kFirstMoment, kLastMoment))) {}
    UtcSeconds nowUtc() const override {
        // Frame times are floats: fifty 0.02 s frames sum to a hair under a second, which
        // must still read as one whole second.
        return std::min(static_cast<UtcSeconds>(std::floor(now_ + 1e-4)), kLastMoment);
    }
    double nowUtcExact() const override { return now_; }
    void advance(double seconds) override { move(seconds); }
    void jump(double seconds) override { move(seconds); }

private:
    void move(double seconds) {
        if (!std::isfinite(seconds)) return;
        now_ = std::clamp(now_ + seconds, static_cast<double>(kFirstMoment),
                          static_cast<double>(kLastMoment));
    }

    double now_;
};

}  // namespace tf
