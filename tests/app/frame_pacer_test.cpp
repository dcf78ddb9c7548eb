// The window's frame pacing, on made-up clocks: frames stay on an even grid whatever each
// one took, a stall starts the grid again instead of a burst of catching up, and a new rate
// applies from the next frame.
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tf {
namespace {

// Runs frames that each take `work[i]` seconds (a stall is a long one) and then wait as
// told; returns when each frame started.
std::vector<double> starts(FramePacer& p, const std::vector<double>& work, double t = 10) {
    std::vector<double> out;
    for (double w : work) {
        out.push_back(t);
        p.frameStarted(t);
        t += w;
        t += p.waitAt(t);
    }
    return out;
}

TEST(FramePacer, FramesKeepAnEvenGridWhateverTheyTake) {
    struct Case {
        const char* what;
        int fps;
        std::vector<double> work;
        std::vector<double> want;  // start times from 10 s
    };
    const double a = 1.0 / 30, b = 1.0 / 60;
    const Case cases[] = {
        {"30 a second, uneven work",
         30,
         {0.001, 0.02, 0.005, 0.03, 0.0},
         {10, 10 + a, 10 + 2 * a, 10 + 3 * a, 10 + 4 * a}},
        {"60 a second", 60, {0.002, 0.015, 0.0}, {10, 10 + b, 10 + 2 * b}},
        // The second frame runs 5 ms over its time: the third still comes on the grid.
        {"a frame a little too long",
         30,
         {0.001, a + 0.005, 0.001},
         {10, 10 + a, 10 + 2 * a + 0.005}},
        // The fourth start stays on the grid again after the late third.
        {"late by less than a frame, then back",
         30,
         {0.001, a + 0.005, 0.001, 0.001},
         {10, 10 + a, 10 + 2 * a + 0.005, 10 + 3 * a}},
        // Half a second lost: the next frame comes one period after the late one, not at once.
        {"a stall", 30, {0.001, 0.5, 0.001, 0.001}, {10, 10 + a, 10 + a + 0.5, 10 + 2 * a + 0.5}},
    };
    for (const Case& c : cases) {
        FramePacer p(c.fps);
        const std::vector<double> got = starts(p, c.work);
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.want[i], 1e-9) << c.what << ": frame " << i;
    }
}

TEST(FramePacer, ANewRateAppliesFromTheNextFrame) {
    FramePacer p(60);
    p.frameStarted(1);
    EXPECT_NEAR(p.waitAt(1), 1.0 / 60, 1e-12);
    p.setRate(30);  // the battery saver comes on
    EXPECT_EQ(p.rate(), 30);
    EXPECT_NEAR(p.nextDue(), 1 + 1.0 / 30, 1e-12);
    p.frameStarted(1 + 1.0 / 30);
    EXPECT_NEAR(p.waitAt(1 + 1.0 / 30 + 0.01), 1.0 / 30 - 0.01, 1e-12);
    p.setRate(60);
    EXPECT_NEAR(p.nextDue(), 1 + 1.0 / 30 + 1.0 / 60, 1e-12);
    EXPECT_EQ(p.waitAt(5), 0) << "late frames do not wait";
    FramePacer fresh;
    EXPECT_EQ(fresh.waitAt(3), 0) << "nothing to wait for before the first frame";
}

// Frames paced by the display at a faster rate than the pacer's (vertical sync on a fast
// screen) run ahead of the grid; a frame that then goes undrawn waits at most one period.
TEST(FramePacer, RunningAheadNeverMeansALongWait) {
    FramePacer p(30);
    for (int i = 0; i < 20; ++i) {
        const double t = i / 144.0;
        p.frameStarted(t);
        EXPECT_LE(p.waitAt(t), p.period() + 1e-12) << "frame " << i;
    }
}

}  // namespace
}  // namespace tf
