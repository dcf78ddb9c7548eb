// Scenery: drifting clouds (the intro's and the levels'), the intro light on the intro
// clock, butterflies.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/animator.h"
#include "host/game.h"
#include "story/baslangiclevelkontrol.h"
#include "story/butterflycontroll.h"
#include "story/isikkontrolscript.h"
#include "story_fields.h"
#include "support/fixture.h"

namespace tf::testing {
namespace {

constexpr float kDt = 0.25f;  // quarter seconds add up exactly

struct CloudCase {
    const char* type;
    float scaleX;
    float hiz;  // speed of the intro cloud; the level cloud always drifts at 1
};

// Offsets after n frames of 0.25 s, in units of the drift speed toward the facing:
// 23 frames forward (the 24th frame reads 6.0 s and turns), 24 back, one resting frame
// at 12 s, then forward again.
struct Drift {
    int frames;
    float offset;
};
const std::vector<Drift> kDrift = {{1, 0.25f},   {23, 5.75f},  {24, 5.5f},
                                   {47, -0.25f}, {48, -0.25f}, {49, 0.0f}};

TEST(Clouds, DriftSixSecondsEachWayStartingTowardTheirFacing) {
    const CloudCase cases[] = {{"bulutkontrolscript", 1, 1},
                               {"bulutkontrolscript", -1, 1},
                               {"bulutkontrolbaslangic", 1, 2},
                               {"bulutkontrolbaslangic", -1, 0.5f}};
    for (const CloudCase& c : cases) {
        for (const Drift& d : kDrift) {
            SCOPED_TRACE(::testing::Message()
                         << c.type << " scale " << c.scaleX << " after " << d.frames);
            Fixture f;
            nlohmann::json comp = {{"type", c.type}};
            if (std::string(c.type) == "bulutkontrolbaslangic") comp["hiz"] = c.hiz;
            nlohmann::json doc = {{"objects",
                                   {{{"name", "Cloud"},
                                     {"position", {10, 3, 0}},
                                     {"scale", {c.scaleX, 1, 1}},
                                     {"components", {comp}}}}}};
            f.load(doc.dump());
            f.run(d.frames, kDt);
            EXPECT_NEAR(f.obj("Cloud").position().x, 10 + c.scaleX * c.hiz * d.offset, 1e-4);
            EXPECT_FLOAT_EQ(f.obj("Cloud").position().y, 3);
        }
    }
}

// Reduced motion: the same 12 s back and forth at a quarter of the speed; off, absent or
// unusable, the cloud drifts as it always has.
TEST(Clouds, ReducedMotionDriftsAQuarterAsFar) {
    struct Calm {
        const char* type;
        int stored;  ///< "settings.reduceMotion"; -1 absent, 7 out of range
        float share;
    };
    const Calm cases[] = {{"bulutkontrolscript", 1, 0.25f},
                          {"bulutkontrolbaslangic", 1, 0.25f},
                          {"bulutkontrolscript", 0, 1},
                          {"bulutkontrolbaslangic", -1, 1},
                          {"bulutkontrolscript", 7, 1}};
    for (const Calm& c : cases) {
        for (const Drift& d : kDrift) {
            SCOPED_TRACE(::testing::Message()
                         << c.type << " stored " << c.stored << " after " << d.frames);
            Fixture f;
            if (c.stored >= 0) f.store().setInt("settings.reduceMotion", c.stored);
            nlohmann::json comp = {{"type", c.type}};
            if (std::string(c.type) == "bulutkontrolbaslangic") comp["hiz"] = 2;
            const float speed = std::string(c.type) == "bulutkontrolbaslangic" ? 2 : 1;
            nlohmann::json doc = {
                {"objects",
                 {{{"name", "Cloud"}, {"position", {10, 3, 0}}, {"components", {comp}}}}}};
            f.load(doc.dump());
            f.run(d.frames, kDt);
            EXPECT_NEAR(f.obj("Cloud").position().x, 10 + speed * c.share * d.offset, 1e-4);
        }
    }
}

const char* kLightScene = R"({"objects": [
  {"name": "baslangiclevel",
   "components": [{"type": "baslangiclevelkontrol", "skip": "Skip"}]},
  {"name": "Skip"},
  {"name": "Light", "animator": {}, "components": [{"type": "isikkontrolscript"}]}
]})";

struct LightCase {
    float from, to;  // clock before and after one frame
    int first, second;
};

TEST(IntroLight, EachWindowSetsItsTriggerOnceWithItsEnds) {
    // One frame from `from` to `to` (the clock is moved directly for long frames).
    const LightCase cases[] = {
        {0.75f, 1.0f, 0, 0},
        {1.0f, 1.25f, 1, 0},
        {3.75f, 4.0f, 0, 0},
        {28.0f, 28.25f, 0, 1},
        {29.75f, 30.0f, 0, 1},
        {30.0f, 30.25f, 0, 0},
        {34.0f, 34.25f, 1, 0},
        {37.75f, 38.0f, 1, 0},
        {38.0f, 38.25f, 0, 0},
        {50.0f, 50.25f, 0, 1},
        {51.75f, 52.0f, 0, 1},
        {52.0f, 52.25f, 0, 0},
        // A frame longer than a window passes it over.
        {27.75f, 30.25f, 0, 0},
        {33.75f, 38.25f, 0, 0},
    };
    for (const LightCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " → " << c.to);
        Fixture f;
        f.load(kLightScene);
        auto& clock = f.comp<baslangiclevelkontrol>("baslangiclevel");
        clock.baslangicleveltime = c.to - kDt;
        f.run(1, kDt);
        ASSERT_FLOAT_EQ(clock.baslangicleveltime, c.to);
        const Animator& a = *f.obj("Light").animator();
        EXPECT_EQ(a.triggerCount("isiktrigger"), c.first);
        EXPECT_EQ(a.triggerCount("isiktrigger2"), c.second);
    }
}

TEST(IntroLight, TheWholeIntroSetsFourTriggers) {
    Fixture f;
    f.load(kLightScene);
    f.run(208, kDt);  // 52 s
    const Animator& a = *f.obj("Light").animator();
    EXPECT_EQ(a.triggerCount("isiktrigger"), 2);
    EXPECT_EQ(a.triggerCount("isiktrigger2"), 2);
    for (const char* flag : {"onetime1", "onetime2", "onetime3", "onetime4"})
        EXPECT_FALSE(field<bool>(f.comp<isikkontrolscript>("Light"), flag)) << flag;
}

const char* kButterflyScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "camera": {"orthoSize": 5}},
  {"name": "Butterfly", "position": [0, 0, 0], "animator": {}, "sprite": {},
   "components": [{"type": "butterflycontroll", "speed": 5, "turnDelay": 2}]}
]})";

TEST(Butterfly, FliesAtFourTenthsOfItsSpeedAndTurnsEveryDelay) {
    Fixture f;
    f.load(kButterflyScene);
    f.run(4, kDt);  // 1 s at 0.4 × 5 = 2 units/s
    EXPECT_NEAR(f.obj("Butterfly").position().x, 2, 1e-4);
    // The first wait began at the start call, inside the first frame (0.25 s of game
    // time), so the turn comes in the ninth frame, after that frame's move.
    auto& b = f.comp<butterflycontroll>("Butterfly");
    f.run(4, kDt);
    EXPECT_EQ(b.speed, 5);
    f.run(1, kDt);
    EXPECT_NEAR(f.obj("Butterfly").position().x, 4.5f, 1e-4);
    EXPECT_EQ(b.speed, -5);
    EXPECT_FLOAT_EQ(f.obj("Butterfly").localScale().x, -1);
    f.run(8, kDt);  // back for 2 s, then the next turn
    EXPECT_NEAR(f.obj("Butterfly").position().x, 0.5f, 1e-4);
    EXPECT_EQ(b.speed, 5);
    EXPECT_FLOAT_EQ(f.obj("Butterfly").localScale().x, 1);
}

TEST(Butterfly, AnimationStopsOffScreenWhileTheFlightGoesOn) {
    Fixture f;
    f.load(kButterflyScene);
    f.run(1, kDt);
    EXPECT_TRUE(f.obj("Butterfly").animator()->enabled);
    f.obj("Main Camera").setPosition({100, 0, -10});
    const float x = f.obj("Butterfly").position().x;
    f.run(1, kDt);
    EXPECT_FALSE(f.obj("Butterfly").animator()->enabled);
    f.run(1, kDt);
    EXPECT_GT(f.obj("Butterfly").position().x, x);
    f.obj("Main Camera").setPosition({0, 0, -10});
    f.run(1, kDt);
    EXPECT_TRUE(f.obj("Butterfly").animator()->enabled);
}

}  // namespace
}  // namespace tf::testing
