#include "progress/life_timers.h"

#include <gtest/gtest.h>

#include "host/log.h"
#include "host/store.h"
#include "progress/store_keys.h"

namespace tf::progress {
namespace {

constexpr UtcSeconds kNow = 1798020000;  // 2026-12-23 10:00:00

struct Lives {
    MemoryStore store;
    FakeClock clock{kNow};
    Log log;

    void set(const char* first, const char* second) {
        if (first) store.setText(kFirstLife, first);
        if (second) store.setText(kSecondLife, second);
    }
    std::string first() const { return store.getText(kFirstLife); }
    std::string second() const { return store.getText(kSecondLife); }
};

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
        EXPECT_TRUE(r.firstLifeLost);
        EXPECT_EQ(r.minutes, c.m);
        EXPECT_EQ(r.seconds, c.s);
        EXPECT_EQ(countdownText(r), c.countdown);
        EXPECT_EQ(l.first(), c.back ? "var" : lost);
        EXPECT_EQ(l.second(), "var");
        EXPECT_EQ(countLives(l.store, l.log), c.back ? 2 : 1);
        EXPECT_TRUE(l.log.lines().empty());
    }
}

TEST(ProgressLifeRefresh, CountTable) {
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

    l.clock.jump(1200 - 30 - 1);
    refreshLives(l.store, l.clock, l.log);
    EXPECT_EQ(countLives(l.store, l.log), 0);
    l.clock.jump(1);
    refreshLives(l.store, l.clock, l.log);
    EXPECT_EQ(l.first(), "var");
    EXPECT_EQ(countLives(l.store, l.log), std::nullopt);  // transient, the caller keeps 0

    // The next refresh moves the second life's moment into the first slot.
    const LifeRefresh r = refreshLives(l.store, l.clock, l.log);
    EXPECT_FALSE(r.firstLifeLost);
    EXPECT_EQ(l.first(), formatDateTime(kNow + 1200));
    EXPECT_EQ(l.second(), "var");
    EXPECT_EQ(countLives(l.store, l.log), 1);

    l.clock.jump(1200);
    refreshLives(l.store, l.clock, l.log);
    EXPECT_EQ(countLives(l.store, l.log), 2);
    EXPECT_TRUE(l.log.lines().empty());
}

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
    EXPECT_EQ(countLives(l.store, l.log), 1);
    EXPECT_EQ(l.second(), "var");
    recordLifeLoss(l.store, l.clock, l.log);
    EXPECT_EQ(l.second(), formatDateTime(kNow - 10 + 1200));
}

TEST(ProgressLifeRefresh, AdvertRewardRestoresBoth) {
    Lives l;
    l.set(ago(5).c_str(), ago(1).c_str());
    restoreAllLives(l.store);
    EXPECT_EQ(countLives(l.store, l.log), 2);
}

}  // namespace
}  // namespace tf::progress
