// The numbers a seed gives are part of every recorded run: the desktop and the browser
// build (another standard library) must draw the very same ones.

#include "host/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace tf {
namespace {

TEST(Random, ASeedGivesTheSameNumbersOnEveryStandardLibrary) {
    Random r(5489u);
    std::vector<int> whole;
    for (int i = 0; i < 6; ++i) whole.push_back(r.range(0, 10));
    EXPECT_EQ(whole, (std::vector<int>{0, 8, 0, 2, 6, 8}));
    EXPECT_FLOAT_EQ(r.range(-2.0f, 3.0f), -0.743410885f);
    EXPECT_FLOAT_EQ(r.range(-2.0f, 3.0f), -1.88643777f);
    EXPECT_FLOAT_EQ(r.range(-2.0f, 3.0f), 0.603215754f);
    EXPECT_EQ(r.range(-5, 1000000007), 753375209);
}

TEST(Random, RangesHoldTheirBounds) {
    struct Case {
        int min, maxExclusive;
    };
    Random r(1);
    for (const Case c :
         {Case{0, 1}, Case{-3, 4}, Case{5, 5}, Case{7, 2}, Case{-2147483647, 2147483647}}) {
        for (int i = 0; i < 200; ++i) {
            const int v = r.range(c.min, c.maxExclusive);
            if (c.maxExclusive <= c.min) {
                EXPECT_EQ(v, c.min);
            } else {
                EXPECT_GE(v, c.min);
                EXPECT_LT(v, c.maxExclusive);
            }
        }
    }
    for (int i = 0; i < 200; ++i) {
        const float f = r.range(0.5f, 0.75f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 0.75f);
    }
    EXPECT_EQ(r.range(2.0f, 1.0f), 2.0f);
}

}  // namespace
}  // namespace tf
