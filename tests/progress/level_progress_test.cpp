#include "progress/level_progress.h"

#include <gtest/gtest.h>

#include "host/store.h"
#include "progress/store_keys.h"

namespace tf::progress {
namespace {

TEST(ProgressLevels, StarsKeyIsPlainDecimal) {
    EXPECT_EQ(starsKey(7), "7.leveldekiyildizlar");
    EXPECT_EQ(starsKey(16), "16.leveldekiyildizlar");
}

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
        s.setInt(starsKey(c.scene + 1), 2);
        unlockAfter(s, c.scene);
        EXPECT_EQ(s.getInt(kUnlockedLevel), c.unlockedAfter);
        EXPECT_EQ(s.getInt(starsKey(c.scene + 1)), c.nextStarsAfter);
    }
}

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
        EXPECT_FALSE(s.inTransaction());
        EXPECT_EQ(s.getInt(kUnlockedLevel), c.unlockedAfter);
        EXPECT_EQ(s.getInt(starsKey(5)), c.starsAfter);
        EXPECT_EQ(s.getInt(starsKey(6)), c.unlockedAfter > c.unlocked ? 0 : 2);
    }
}

TEST(ProgressLevels, StarTotalCountsOnlyOneToThree) {
    MemoryStore s;
    s.setInt(starsKey(1), 3);
    s.setInt(starsKey(2), 4);
    s.setInt(starsKey(3), -1);
    s.setText(starsKey(4), "2");
    s.setInt(starsKey(5), 2);
    s.setInt(starsKey(6), 1);  // outside the range asked for
    EXPECT_EQ(starTotal(s, 1, 5), 5);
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
    partly.setInt(kSoundOn, 0);
    seedDefaults(partly);
    EXPECT_FALSE(partly.hasKey(kFirstLife));  // only one life key: nothing written
    EXPECT_FALSE(soundOn(partly));

    recordBossStars(partly, 16);
    EXPECT_EQ(partly.getInt(starsKey(16)), 3);
    EXPECT_EQ(partly.getInt(kUnlockedLevel), 0);
}

}  // namespace
}  // namespace tf::progress
