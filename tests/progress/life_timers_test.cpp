/*
 * Checks the two lives, each stored as a text: "var" while it is available, otherwise a moment. A
 * first loss stores the current time; a second stores the first moment plus 20 minutes, so the
 * waits run one after the other. refreshLives gives the first life back 20 minutes after its
 * moment, and only a later refresh moves the second moment into the first slot, so the order and
 * number of refreshes matter. countLives and peekLives tell how many lives are left. The tests
 * move a fake clock with jump() and expect a silent log unless a value is damaged.
 */
#include "progress/life_timers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/log.h"
#include "host/store.h"
#include "progress/store_keys.h"

namespace tf::progress {
namespace {

constexpr UtcSeconds kNow = 1798020000;  // 2026-12-23 10:00:00

// The save, clock and log of one case, made anew for each row so that neither repairs nor clock
// jumps carry over.
struct Lives {
    MemoryStore store;
    FakeClock clock{kNow};
    Log log;

    // A null leaves the key absent, which is a different case from storing a text that cannot be
    // read.
    void set(const char* first, const char* second) {
        if (first) store.setText(kFirstLife, first);
        if (second) store.setText(kSecondLife, second);
    }
    std::string first() const { return store.getText(kFirstLife); }
    std::string second() const { return store.getText(kSecondLife); }
};

// A negative argument gives a moment in the future, which is how a loss looks after the clock was
// set back.
std::string ago(long long seconds) {
    return formatDateTime(kNow - seconds);
}

TEST(ProgressLifeRefresh, FirstLifeTable) {
    // How long ago the first life was lost → what one refresh sees and does.
    const struct {
        long long ago;
        long long m, s;
        bool back;
        const char* countdown;
    } cases[] = {
        {65, 1, 5, false, "18:54"},      {595, 9, 55, false, "10:4"},
        {1199, 19, 59, false, "0:0"},    {1200, 20, 0, true, "-1:59"},
        {3900, 65, 0, true, "-46:59"},  // closed for 1 h 5 min
        {-65, -1, -5, false, "20:64"},  // clock set back
        {-3900, -65, 0, false, "84:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ago);
        Lives l;
        const std::string lost = ago(c.ago);
        l.set(lost.c_str(), "var");
        const LifeRefresh r = refreshLives(l.store, l.clock, l.log);
        // Tells what the refresh found, not what it left: it is true even in the rows where the
        // slot holds "var" again afterwards.
        EXPECT_TRUE(r.firstLifeLost);
        EXPECT_EQ(r.minutes, c.m);
        EXPECT_EQ(r.seconds, c.s);
        // The text is 19 minus the minutes and 59 minus the seconds, each on its own, with no
        // carry and no padding. 65 s give 1 and 5, so 18:54; 595 s give 10:4; a loss 65 s in the
        // future gives -1 and -5, so 20:64.
        EXPECT_EQ(countdownText(r), c.countdown);
        EXPECT_EQ(l.first(), c.back ? "var" : lost);
        EXPECT_EQ(l.second(), "var");
        EXPECT_EQ(countLives(l.store, l.log), c.back ? 2 : 1);
        EXPECT_TRUE(l.log.lines().empty());
    }
}

TEST(ProgressLifeRefresh, CountdownTruncatesTowardZeroBetweenWholeSeconds) {
    // The loss stored now; the clock then moved by a fraction of a second more or less.
    const struct {
        double moved;
        long long m, s;
        const char* countdown;
    } cases[] = {
        {65.3, 1, 5, "18:54"},
        {65.99995, 1, 6, "18:53"},    // a hair under a whole second is that second
        {-599.7, -9, -59, "28:118"},  // clock set back: toward zero, not one second more
        {-0.5, 0, 0, "19:59"},
        {-60.00005, -1, 0, "20:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        Lives l;
        l.set(formatDateTime(kNow).c_str(), "var");
        // The fraction has to come from the clock, since the stored text holds whole seconds only.
        l.clock.jump(c.moved);
        const LifeRefresh r = refreshLives(l.store, l.clock, l.log);
        EXPECT_EQ(r.minutes, c.m);
        EXPECT_EQ(r.seconds, c.s);
        EXPECT_EQ(countdownText(r), c.countdown);
        EXPECT_NE(l.first(), "var");
    }
}

TEST(ProgressLifeRefresh, AbsurdClockJumpsGiveNoLifeBackAndStoreOnlyReadableMoments) {
    // Ten seconds before the year ends, a loss can still be written, but 20 minutes later is
    // already year 10000. The second life's moment must nevertheless be stored as a text that
    // parses.
    const UtcSeconds lastMinute = *parseDateTime("9999-12-31 23:59:50");
    const struct {
        const char* name;
        UtcSeconds start;
        double jump;    // after the first loss
        bool lifeBack;  // the first life is available after a refresh
    } cases[] = {
        {"back by 1e300 s", kNow, -1e300, false},
        {"back to before 1970", kNow, -2e9, false},
        {"not a number", kNow, std::nan(""), false},
        {"at the end of year 9999", lastMinute, 0, false},
        {"past the end of year 9999", lastMinute, 1e300, false},
        {"forward by 1e300 s from now", kNow, 1e300, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lives l;
        // The start is set before the first loss, since that loss is stored from this clock; only
        // the second loss and the refresh see the jump.
        l.clock = FakeClock(c.start);
        l.set("var", "var");
        recordLifeLoss(l.store, l.clock, l.log);
        const std::string lost = l.first();
        l.clock.jump(c.jump);
        recordLifeLoss(l.store, l.clock, l.log);  // the second life
        EXPECT_TRUE(parseDateTime(l.first()).has_value()) << l.first();
        EXPECT_TRUE(parseDateTime(l.second()).has_value()) << l.second();
        // The clock itself stays within these bounds, even after a jump of 1e300 s or one that is
        // not a number.
        EXPECT_GE(l.clock.nowUtc(), kFirstMoment);
        EXPECT_LE(l.clock.nowUtc(), kLastMoment);
        refreshLives(l.store, l.clock, l.log);
        EXPECT_EQ(l.first() == "var", c.lifeBack) << l.first();
        // With the first life back and the second still holding a moment there is no count; in the
        // other rows both lives are lost and the count is 0.
        EXPECT_EQ(countLives(l.store, l.log), c.lifeBack ? std::nullopt : std::optional<int>(0));
        EXPECT_TRUE(l.log.lines().empty()) << l.log.lines().front();
    }
}

TEST(ProgressLifeRefresh, CountTable) {
    // Must outlive the table, whose rows only point into this string.
    const std::string lost = ago(10);
    const struct {
        const char* first;
        const char* second;
        std::optional<int> count;
    } cases[] = {
        {"var", "var", 2},
        {lost.c_str(), "var", 1},
        {lost.c_str(), lost.c_str(), 0},
        {"var", lost.c_str(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        Lives l;
        l.set(c.first, c.second);
        EXPECT_EQ(countLives(l.store, l.log), c.count);
        EXPECT_EQ(l.first(), c.first);  // counting writes nothing
        EXPECT_EQ(l.second(), c.second);
    }
}

// Follows one save from two lives to none and back. The first life returns at 1200 s after the
// first loss, the second at 2400 s, although the losses were only 30 s apart.
TEST(ProgressLifeRefresh, TwoLivesLostComeBackTwentyMinutesApart) {
    Lives l;
    l.set("var", "var");
    recordLifeLoss(l.store, l.clock, l.log);
    EXPECT_EQ(l.first(), formatDateTime(kNow));
    EXPECT_EQ(countLives(l.store, l.log), 1);
    l.clock.jump(30);
    recordLifeLoss(l.store, l.clock, l.log);
    EXPECT_EQ(l.second(), formatDateTime(kNow + 1200));  // first loss + 20 min, not now + 20
    EXPECT_EQ(countLives(l.store, l.log), 0);

    // With the 30 s already gone this makes 1199 s since the first loss, one second too few for
    // the refresh to give anything back.
    l.clock.jump(1200 - 30 - 1);
    refreshLives(l.store, l.clock, l.log);
    EXPECT_EQ(countLives(l.store, l.log), 0);
    l.clock.jump(1);
    refreshLives(l.store, l.clock, l.log);
    EXPECT_EQ(l.first(), "var");
    EXPECT_EQ(countLives(l.store, l.log), std::nullopt);  // transient, the caller keeps 0

    // The next refresh moves the second life's moment into the first slot.
    const LifeRefresh r = refreshLives(l.store, l.clock, l.log);
    // False because the slot held "var" when this refresh began, even though the same call then
    // puts a moment into it.
    EXPECT_FALSE(r.firstLifeLost);
    EXPECT_EQ(l.first(), formatDateTime(kNow + 1200));
    EXPECT_EQ(l.second(), "var");
    EXPECT_EQ(countLives(l.store, l.log), 1);

    // The moved moment is kNow + 1200, which is the present time here, so the second life needs a
    // full 20 minutes more.
    l.clock.jump(1200);
    refreshLives(l.store, l.clock, l.log);
    EXPECT_EQ(countLives(l.store, l.log), 2);
    EXPECT_TRUE(l.log.lines().empty());
}

// The slots decide what a loss writes: both available, the first takes the present time; only the
// first lost, the second takes the first moment plus 1200 s, here 1100 s ahead of now. In the
// other two states both texts stay as they were.
TEST(ProgressLifeRefresh, LossRecordTable) {
    const std::string lost = ago(100);
    const std::string lostPlus20 = formatDateTime(kNow - 100 + 1200);
    const std::string now = formatDateTime(kNow);
    const struct {
        const char* first;
        const char* second;
        std::string firstAfter, secondAfter;
    } cases[] = {
        {"var", "var", now, "var"},
        {lost.c_str(), "var", lost, lostPlus20},
        {lost.c_str(), lost.c_str(), lost, lost},  // no life left: nothing written
        {"var", lost.c_str(), "var", lost},        // transient: nothing written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        Lives l;
        l.set(c.first, c.second);
        recordLifeLoss(l.store, l.clock, l.log);
        EXPECT_EQ(l.first(), c.firstAfter);
        EXPECT_EQ(l.second(), c.secondAfter);
    }
}

// A value that cannot be read costs the player nothing: the slot is set to "var" with one log line
// for each bad slot, so two absent keys give two lines. A T in place of the space is enough to
// make a moment unreadable.
TEST(ProgressLifeRefresh, DamagedOrMissingValueCountsAsAvailable) {
    const struct {
        const char* first;  // nullptr: key absent
        const char* second;
        int logLines;
    } cases[] = {
        {"yesterday", "var", 1},
        {nullptr, nullptr, 2},
        {"var", "", 1},
        {"2026-12-23T10:00:00", "var", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first ? c.first : "(absent)");
        Lives l;
        l.set(c.first, c.second);
        refreshLives(l.store, l.clock, l.log);
        EXPECT_EQ(countLives(l.store, l.log), 2);
        EXPECT_EQ(l.first(), "var");
        EXPECT_EQ(l.second(), "var");
        ASSERT_EQ(static_cast<int>(l.log.lines().size()), c.logLines);
        EXPECT_NE(l.log.lines()[0].find("taken as an available life"), std::string::npos);
        // Repaired once: later calls are quiet.
        refreshLives(l.store, l.clock, l.log);
        EXPECT_EQ(static_cast<int>(l.log.lines().size()), c.logLines);
    }
}

TEST(ProgressLifeRefresh, DamagedSecondLifeBehindALostFirstStillCounts) {
    Lives l;
    const std::string lost = ago(10);
    l.set(lost.c_str(), "garbage");
    // Counting repairs as well: it leaves readable values alone but replaces this one with "var".
    // The loss below then finds an available second life and stores the first moment plus 20
    // minutes.
    EXPECT_EQ(countLives(l.store, l.log), 1);
    EXPECT_EQ(l.second(), "var");
    recordLifeLoss(l.store, l.clock, l.log);
    EXPECT_EQ(l.second(), formatDateTime(kNow - 10 + 1200));
}

// No clock is passed in: both lives are back at once, although only seconds have gone by since the
// losses.
TEST(ProgressLifeRefresh, AdvertRewardRestoresBoth) {
    Lives l;
    l.set(ago(5).c_str(), ago(1).c_str());
    restoreAllLives(l.store);
    EXPECT_EQ(countLives(l.store, l.log), 2);
}

TEST(ProgressLivesView, WhatTheScreenIsToldWithoutWritingAnything) {
    // The save's two life values → the count `countLives` would give and the seconds to
    // the next life, on the menu's countdown (1199 − whole seconds since the loss).
    const struct {
        const char* what;
        // Held as std::string because ago() returns temporaries; a plain pointer into one would
        // dangle once the table is built.
        std::string first, second;
        std::optional<int> count;
        std::optional<long long> next;
    } cases[] = {
        {"two lives", "var", "var", 2, std::nullopt},
        {"one lost 65 s ago", ago(65), "var", 1, 1134},
        {"both lost", ago(120), formatDateTime(kNow - 120 + 1200), 0, 1079},
        {"due back this very second", ago(1199), "var", 1, 0},
        {"overdue: back at the next refresh", ago(3900), "var", 1, 0},
        {"clock set back", ago(-65), "var", 1, 1264},
        // The second life's moment moves into the first slot at the next refresh.
        {"transient", "var", ago(100), std::nullopt, 1099},
        {"damaged values count as available", "garbage", "", 2, std::nullopt},
        {"damaged second behind a lost first", ago(10), "garbage", 1, 1189},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lives l;
        l.set(c.first.c_str(), c.second.c_str());
        // The wait is 1199 minus the age of the loss: 65 s leave 1134 and a loss 65 s ahead gives
        // 1264. An overdue life stops at 0 instead of going negative, and it is not counted until
        // a refresh has given it back. In the transient state the second slot's moment is used,
        // since the first holds none.
        const LivesView v = peekLives(l.store, l.clock);
        EXPECT_EQ(v.count, c.count);
        EXPECT_EQ(v.nextLifeIn, c.next);
        EXPECT_EQ(l.first(), c.first) << "reading writes nothing";
        EXPECT_EQ(l.second(), c.second);
        EXPECT_TRUE(l.log.lines().empty());
    }
}

// Unlike the menu countdown, the seconds are padded to two digits and anything below zero shows as
// 0:00. Minutes run past 59 without hours: 3725 s are 62 min and 5 s.
TEST(ProgressLivesView, ClockTextHasTwoDigitSeconds) {
    const struct {
        long long seconds;
        const char* text;
    } cases[] = {{1199, "19:59"}, {65, "1:05"}, {60, "1:00"},   {9, "0:09"},
                 {0, "0:00"},     {-5, "0:00"}, {3725, "62:05"}};
    for (const auto& c : cases) EXPECT_EQ(clockText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace tf::progress
