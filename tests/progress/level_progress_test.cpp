/*
 * Checks what the save holds about levels: stars, the unlocked level, the first defaults and the
 * best times, down to the text a time is shown as. The tables that use the store give each row a
 * new MemoryStore, so no row sees what an earlier one wrote; the row plants its state, makes one
 * call and reads the keys back. Planted values are chosen so that a key that was rewritten can be
 * told from one left alone. Where the number of writes matters, commits() is read after the
 * planting, so only the call under test is counted.
 */
#include "progress/level_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "host/log.h"
#include "host/store.h"
#include "progress/best_times.h"
#include "progress/store_keys.h"

namespace tf::progress {
namespace {

// The whole text is pinned because stars already saved are found only under exactly this key.
TEST(ProgressLevels, StarsKeyIsPlainDecimal) {
    EXPECT_EQ(starsKey(7), "7.leveldekiyildizlar");
    EXPECT_EQ(starsKey(16), "16.leveldekiyildizlar");
}

// A finish of scene n raises the unlocked level to n + 1 only if it was not that high yet, and
// clears the stars of n + 1 only together with such a raise. So {3, 3} ends at 4 with the planted
// 2 gone, while {4, 3} keeps both values.
TEST(ProgressLevels, UnlockTable) {
    const struct {
        int unlocked;  // "kacincilevel" before
        int scene;
        int unlockedAfter;
        int nextStarsAfter;  // stars key of scene + 1, which held 2 before
    } cases[] = {
        {0, 3, 4, 0},                   // absent-like: opens the next level with no stars
        {3, 3, 4, 0},    {4, 3, 4, 2},  // already open: nothing changes
        {9, 3, 9, 2},                   // replay never lowers the progress
        {15, 15, 16, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        MemoryStore s;
        s.setInt(kUnlockedLevel, c.unlocked);
        // An absent key reads as 0 too, so the 2 is needed to prove that the 0 was really written.
        s.setInt(starsKey(c.scene + 1), 2);
        unlockAfter(s, c.scene);
        EXPECT_EQ(s.getInt(kUnlockedLevel), c.unlockedAfter);
        EXPECT_EQ(s.getInt(starsKey(c.scene + 1)), c.nextStarsAfter);
    }
}

// The larger of the stored and the taken count is returned and is also what the key holds
// afterwards: stored 2 and taken 1 give 2 for both.
TEST(ProgressLevels, BestStarTable) {
    const struct {
        int stored, taken, result, storedAfter;
    } cases[] = {{0, 1, 1, 1}, {2, 1, 2, 2}, {2, 2, 2, 2}, {1, 3, 3, 3}, {3, 0, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored * 10 + c.taken);
        MemoryStore s;
        s.setInt(starsKey(5), c.stored);
        EXPECT_EQ(recordBestStars(s, 5, c.taken), c.result);
        EXPECT_EQ(s.getInt(starsKey(5)), c.storedAfter);
    }
}

// The first row changes three keys, yet commits() grows by one. With a commit for each key, a game
// that stopped in between could keep the new level without the stars that go with it.
TEST(ProgressLevels, ALevelFinishIsOneCommit) {
    const struct {
        int unlocked, storedStars, taken;
        int commits;  // 0 when nothing changes
        int result, unlockedAfter, starsAfter;
    } cases[] = {
        {5, 0, 2, 1, 2, 6, 2},  // unlock, the next level's 0 and the stars: together
        {5, 3, 2, 1, 3, 6, 3},  // unlock only
        {9, 1, 3, 1, 3, 9, 3},  // stars only
        {9, 3, 1, 0, 3, 9, 3},  // replay with fewer stars
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked * 100 + c.storedStars * 10 + c.taken);
        MemoryStore s;
        s.setInt(kUnlockedLevel, c.unlocked);
        s.setInt(starsKey(5), c.storedStars);
        s.setInt(starsKey(6), 2);
        const int before = s.commits();
        EXPECT_EQ(finishLevel(s, 5, c.taken), c.result);
        EXPECT_EQ(s.commits() - before, c.commits);
        // Holds for the replay without changes as well: no way through finishLevel may leave its
        // transaction open.
        EXPECT_FALSE(s.inTransaction());
        EXPECT_EQ(s.getInt(kUnlockedLevel), c.unlockedAfter);
        EXPECT_EQ(s.getInt(starsKey(5)), c.starsAfter);
        // Level 6 loses its planted 2 only in the rows where this finish opened it, those that
        // start with 5 unlocked.
        EXPECT_EQ(s.getInt(starsKey(6)), c.unlockedAfter > c.unlocked ? 0 : 2);
    }
}

// Level 1 gives 3 and level 5 gives 2, so both ends of the range count. The 4, the -1 and the text
// add nothing; they are not pulled to the nearest valid number, which would turn the 4 into 3 more
// stars.
TEST(ProgressLevels, StarTotalCountsOnlyOneToThree) {
    MemoryStore s;
    s.setInt(starsKey(1), 3);
    s.setInt(starsKey(2), 4);
    s.setInt(starsKey(3), -1);
    s.setText(starsKey(4), "2");
    s.setInt(starsKey(5), 2);
    s.setInt(starsKey(6), 1);  // outside the range asked for
    EXPECT_EQ(starTotal(s, 1, 5), 5);
    // A range whose end lies before its start is empty and sums to 0.
    EXPECT_EQ(starTotal(s, 1, 0), 0);
}

TEST(ProgressLevels, SeedingAndBossRecord) {
    MemoryStore fresh;
    seedDefaults(fresh);
    EXPECT_EQ(fresh.getText(kFirstLife), "var");
    EXPECT_EQ(fresh.getText(kSecondLife), "var");
    EXPECT_EQ(fresh.getInt(kMusicOn), 1);
    EXPECT_TRUE(soundOn(fresh));

    MemoryStore partly;
    partly.setText(kSecondLife, "2026-12-23 10:00:00");
    // Switched off before the seeding, so that a default written over the player's choice would
    // show in soundOn below.
    partly.setInt(kSoundOn, 0);
    seedDefaults(partly);
    EXPECT_FALSE(partly.hasKey(kFirstLife));  // only one life key: nothing written
    EXPECT_FALSE(soundOn(partly));

    // The boss record always stores three stars and opens no further level: the unlocked level
    // still reads 0, as an absent key does.
    recordBossStars(partly, 16);
    EXPECT_EQ(partly.getInt(starsKey(16)), 3);
    EXPECT_EQ(partly.getInt(kUnlockedLevel), 0);
}

// --- best times -------------------------------------------------------------------------

TEST(ProgressLevels, BestTimeTable) {
    // A run is written only if it lies in 1..kMaxBestTimeMs and the stored value is either
    // unusable or strictly slower. The return value tells whether that happened: 41230 replaces
    // 50000, but neither 30000 nor an equal 41230.
    const struct {
        const char* what;
        const char* storedText;  ///< a text stored in place of a number, or null
        int stored;              ///< stored when not 0 and no text; 0 leaves the key absent
        int run;                 ///< this finish, ms
        bool written;
        int after;  ///< "2.besttime" afterwards (0: still absent)
    } cases[] = {
        {"a first finish", nullptr, 0, 41230, true, 41230},
        {"faster", nullptr, 50000, 41230, true, 41230},
        {"slower", nullptr, 30000, 41230, false, 30000},
        {"the same time is no new best", nullptr, 41230, 41230, false, 41230},
        {"a text counts as none", "fast", 0, 41230, true, 41230},
        {"over a day counts as none", nullptr, kMaxBestTimeMs + 1, 41230, true, 41230},
        {"negative counts as none", nullptr, -20, 41230, true, 41230},
        {"a run of no time is never kept", nullptr, 0, 0, false, 0},
        {"nor one over a day", nullptr, 50000, kMaxBestTimeMs + 1, false, 50000},
        {"a whole day is kept", nullptr, 0, kMaxBestTimeMs, true, kMaxBestTimeMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStore s;
        if (c.storedText) {
            s.setText(bestTimeKey(2), c.storedText);
        } else if (c.stored != 0) {
            s.setInt(bestTimeKey(2), c.stored);
        }
        const int commits = s.commits();
        EXPECT_EQ(recordBestTime(s, 2, c.run), c.written);
        EXPECT_EQ(s.getInt(bestTimeKey(2)), c.after);
        EXPECT_EQ(s.commits() - commits, c.written ? 1 : 0) << "one commit for a new best";
        EXPECT_FALSE(s.hasKey(bestTimeKey(3))) << "only the level's own key";
    }
}

// An unusable value reads as 0, the same as no best time, and the log line is what tells the two
// apart. An absent key is normal and stays silent.
TEST(ProgressLevels, StoredBestTimesReadAsNoneWhenUnusableWithOneLine) {
    const struct {
        const char* what;
        const char* storedText;
        int stored;  ///< 0 with no text: absent
        int reads;
        const char* line;  ///< part of the one line, "" for none
    } cases[] = {
        {"absent", nullptr, 0, 0, ""},
        {"a time", nullptr, 83456, 83456, ""},
        {"the longest", nullptr, kMaxBestTimeMs, kMaxBestTimeMs, ""},
        {"a text", "1:23.45", 0, 0, "\"5.besttime\" holds the text \"1:23.45\", not a number"},
        {"negative", nullptr, -1, 0, "\"5.besttime\" = -1 is outside 1..86400000 ms"},
        {"over a day", nullptr, kMaxBestTimeMs + 1, 0, "\"5.besttime\" = 86400001 is outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStore s;
        Log log;
        if (c.storedText) {
            s.setText(bestTimeKey(5), c.storedText);
        } else if (c.stored != 0) {
            s.setInt(bestTimeKey(5), c.stored);
        }
        EXPECT_EQ(readBestTime(s, log, "AnaMenu: Menu: LevelTiles", 5), c.reads);
        if (*c.line == 0) {
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        // ASSERT rather than EXPECT, because the checks below index the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        // rfind with position 0 can match only at the very start, so this asks whether the line
        // begins with the caller's prefix.
        EXPECT_EQ(log.lines()[0].rfind("AnaMenu: Menu: LevelTiles: ", 0), 0u) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.line), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(s.hasKey(bestTimeKey(5)))
            << "a read writes nothing: the next finish replaces it";
    }
}

// Needs its own test because 0 in the tables above stands for an absent key. Both read as 0, but a
// zero that is really stored is out of range and is reported.
TEST(ProgressLevels, StoredZeroIsNoBestTimeWithOneLine) {
    MemoryStore s;
    Log log;
    s.setInt(bestTimeKey(5), 0);
    EXPECT_EQ(readBestTime(s, log, "level", 5), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"5.besttime\" = 0 is outside"), std::string::npos);
}

// Hundredths are cut, not rounded: 59999 ms stays 0:59.99 and 83456 ms is 1 min 23 s with 456 ms
// shown as 45. Minutes never roll over into hours, so an hour is 60:00.00, and a negative time
// shows as zero.
TEST(ProgressLevels, TimesShowAsMinutesSecondsAndHundredths) {
    const struct {
        int ms;
        const char* shown;
    } cases[] = {
        {0, "0:00.00"},        {9, "0:00.00"},
        {10, "0:00.01"},       {5000, "0:05.00"},
        {59999, "0:59.99"},    {60000, "1:00.00"},
        {83456, "1:23.45"},    {754000, "12:34.00"},
        {3600000, "60:00.00"}, {kMaxBestTimeMs, "1440:00.00"},
        {-300, "0:00.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatTime(c.ms), c.shown) << c.ms;
}

}  // namespace
}  // namespace tf::progress
