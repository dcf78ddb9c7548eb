/*
 * Checks the conversion between UTC seconds and "YYYY-MM-DD HH:MM:SS" text in both directions,
 * minute arithmetic with its upper bound, and a clock that moves only when told to.
 */
#include "host/clock.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

// Includes a leap day and -1, the second before the epoch, so negative times must work too.
TEST(ClockText, RoundTripsWholeSeconds) {
    const struct {
        const char* text;
        UtcSeconds t;
    } cases[] = {
        {"1970-01-01 00:00:00", 0},
        {"2026-12-23 10:00:00", 1798020000},
        {"2000-02-29 23:59:59", 951868799},
        {"1969-12-31 23:59:59", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatDateTime(c.t), c.text);
        ASSERT_TRUE(parseDateTime(c.text).has_value());
        EXPECT_EQ(*parseDateTime(c.text), c.t);
    }
}

// Parsing takes the exact format or nothing: 2026 has no February 29, hour 24 is refused, and so
// is a leading space.
TEST(ClockText, RefusesEverythingElse) {
    for (const char* bad : {"var", "", "2026-12-23", "2026-13-01 00:00:00", "2026-02-29 00:00:00",
                            "2026-12-23T10:00:00", "2026-12-23 24:00:00", "2026-12-23 10:00:0x",
                            " 2026-12-23 10:00:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseDateTime(bad).has_value());
    }
}

TEST(ClockText, AddingMinutesAndFakeClockAdvance) {
    FakeClock c(*parseDateTime("2026-12-23 23:50:00"));
    EXPECT_EQ(formatDateTime(addMinutes(c.nowUtc(), 20)), "2026-12-24 00:10:00");
    // Fractions accumulate: 0.6 twice is 1.2, which shows as one whole second.
    c.advance(0.6);
    c.advance(0.6);
    EXPECT_EQ(formatDateTime(c.nowUtc()), "2026-12-23 23:50:01");
    c.jump(3600);
    EXPECT_EQ(formatDateTime(c.nowUtc()), "2026-12-24 00:50:01");
}

// A sum past the last moment stops there, while 23:30 plus 20 minutes is unaffected.
TEST(ClockText, TheLastMomentReadsBackAndAddingMinutesStopsThere) {
    EXPECT_EQ(formatDateTime(kLastMoment), "9999-12-31 23:59:59");
    EXPECT_EQ(parseDateTime("9999-12-31 23:59:59"), kLastMoment);
    EXPECT_EQ(formatDateTime(addMinutes(*parseDateTime("9999-12-31 23:50:00"), 20)),
              "9999-12-31 23:59:59");
    EXPECT_EQ(formatDateTime(addMinutes(*parseDateTime("9999-12-31 23:30:00"), 20)),
              "9999-12-31 23:50:00");
}

}  // namespace
}  // namespace tf
