// The story intro on its one clock: the windows of the knight, king, wizard and smoke
// with their open and closed ends, the skip, the unlock at the start and the load of
// the next scene.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/animator.h"
#include "host/game.h"
#include "host/scene_loader.h"
#include "story/baslangicduman.h"
#include "story/baslangiclevelkontrol.h"
#include "story_fields.h"
#include "support/fixture.h"

namespace tf::testing {
namespace {

// Quarter seconds add up exactly in floats, so every window end can be hit on the dot.
constexpr float kDt = 0.25f;
// The store key "41.leveldekiyildizlar" in the flow tests spells out this index plus one, so
// changing the number means changing those strings as well.
constexpr int kIntroIndex = 40;  // a scene index of our own, outside the real row

// Objects the actors show and hide.
const std::vector<std::string> kShown = {"KnightBubble", "KingBubble1", "KingBubble2",
                                         "KingBubble3",  "Letter1",     "Letter2",
                                         "Letter3",      "WizardBubble"};

// Builds the document for one test: the clock object, the four actors that read it, and the
// objects they switch. The clock object has to stay first in the list, because its start value is
// written by position below.
nlohmann::json introScene(float clock, bool shown) {
    auto doc = nlohmann::json::parse(R"({"objects": [
      {"name": "baslangiclevel",
       "components": [{"type": "baslangiclevelkontrol", "skip": "Skip"}]},
      {"name": "Skip", "button": {"onClick": [{"target": "baslangiclevel",
         "component": "baslangiclevelkontrol", "operation": "timeartir", "arg": 1}]}},
      {"name": "Knight", "animator": {},
       "components": [{"type": "knightkontol", "konusma1": "KnightBubble"}]},
      {"name": "King", "animator": {},
       "components": [{"type": "kingkontrol", "konusma2": "KingBubble1",
         "konusma3": "KingBubble2", "konusma4": "KingBubble3",
         "zarf1": "Letter1", "zarf2": "Letter2", "zarf3": "Letter3"}]},
      {"name": "Wizard", "position": [-20, 0, 0], "animator": {},
       "components": [{"type": "baslangicwizardscript", "konusma": "WizardBubble"}]},
      {"name": "Smoke", "position": [-20, 2, 0], "animator": {},
       "components": [{"type": "baslangicduman", "animator": "Smoke", "takipedilen": "Wizard"}]}
    ]})");
    doc["objects"][0]["components"][0]["baslangicleveltime"] = clock;
    // All bubbles and letters get the same active flag, so a test knows the state each of them had
    // before its first frame.
    for (const auto& name : kShown) doc["objects"].push_back({{"name", name}, {"active", shown}});
    return doc;
}

// A fixture whose running scene is the intro, with the clock at a chosen value. The constructor
// runs no frame, so a test can still change the clock, the animators or the store before the
// components take their first step.
struct Intro {
    Fixture f;
    explicit Intro(float clock, bool shown = false) {
        f.game().manifest().add({kIntroIndex, "Intro", "test_empty.json"});
        // The intro asks for the scene after its own index, so a second entry has to exist for the
        // load tests to arrive anywhere.
        f.game().manifest().add({kIntroIndex + 1, "AfterIntro", "test_empty.json"});
        auto s = std::make_unique<Scene>(f.game(), kIntroIndex, "Intro");
        s->file = "test";
        SceneLoader loader(TF_DATA_DIR);
        std::string error;
        // ASSERT macros return from the function and cannot be used in a constructor, so a failed
        // build is recorded here and the test body still runs.
        if (!loader.buildFromJson(*s, introScene(clock, shown), "test", error))
            ADD_FAILURE() << error;
        // The scene is handed over only once it is built; after the move `s` is empty, and the
        // helpers below look objects up through the fixture.
        f.game().replaceScene(std::move(s));
    }
    baslangiclevelkontrol& clock() { return f.comp<baslangiclevelkontrol>("baslangiclevel"); }
    Animator& anim(const char* o) { return *f.obj(o).animator(); }
    // The lookup result is used unchecked, so the name must belong to an object that is still in
    // the scene. For the knight, which can be removed, use knightGone().
    bool active(const std::string& o) { return f.scene().byPath(o)->activeSelf(); }
    bool knightGone() { return f.scene().byPath("Knight") == nullptr; }
};

// Keep is not the same as having no expectation: the object must still be in the state it had
// before the frame.
enum class Effect { Keep, Show, Hide };

// The state of the whole intro in the frame in which the clock reads `t`.
struct Moment {
    // The rows of kTimeline fill these fields by position and leave the trailing ones at their
    // defaults. A new field belongs at the end, or every longer row shifts its values by one.
    float t;
    std::map<std::string, Effect> effects;  // objects not named keep their state
    float knightMove = 0;                   // x moved by the knight in that frame
    Effect idle = Effect::Keep;
    bool knightFacesLeft = false;
    bool knightRemoved = false;
    int zarfiver = 0;
    float wizardMove = 0;
    int wizardol = 0;
    int smoke = 0;
};

// 15 × 0.25 = 3.75 units. A leftward walk is written as -kStep.
const float kStep = 15 * kDt;  // 15 units per second for one frame

// Rows sit on both sides of the window ends: the walk gives no step at 3.0, a step at 3.25 and
// 5.75, and none at 6.0. Each row is a fresh scene, so nothing carries over: the knight is removed
// in the rows from 32.25 to 36.0 yet present again at 36.25. The smoke has no closing end here;
// from 39.0 on every row expects its trigger, even when the scene starts much later.
const std::vector<Moment> kTimeline = {
    {2.75f, {}},
    {3.0f, {}},  // the walk's window is open at both ends
    {3.25f, {}, kStep},
    {5.75f, {}, kStep},
    {6.0f, {}},
    {6.25f, {}, 0, Effect::Show},
    {8.0f, {}, 0, Effect::Show},
    {8.25f, {{"KnightBubble", Effect::Show}}},
    {11.0f, {{"KnightBubble", Effect::Show}}},
    {11.25f, {{"KnightBubble", Effect::Hide}}},
    {13.75f, {{"KnightBubble", Effect::Hide}}},
    {14.0f, {}},
    {15.0f, {}},
    {15.25f, {{"KingBubble1", Effect::Show}}},
    {17.5f, {{"KingBubble1", Effect::Show}}},
    {17.75f, {}},
    {18.0f, {}},
    {18.25f, {{"KingBubble1", Effect::Hide}, {"KingBubble2", Effect::Show}}},
    {22.0f, {{"KingBubble1", Effect::Hide}, {"KingBubble2", Effect::Show}}},
    {22.25f, {{"KingBubble2", Effect::Hide}}},
    {24.0f, {{"KingBubble2", Effect::Hide}}},
    {24.5f, {}},
    {24.75f, {}, -kStep, Effect::Hide, true},
    {28.0f, {}, -kStep, Effect::Hide, true},
    {28.25f, {}},
    {32.0f, {}},
    {32.25f,
     {{"Letter1", Effect::Show}, {"Letter2", Effect::Show}, {"Letter3", Effect::Show}},
     0,
     Effect::Keep,
     false,
     true},
    {34.0f,
     {{"Letter1", Effect::Show}, {"Letter2", Effect::Show}, {"Letter3", Effect::Show}},
     0,
     Effect::Keep,
     false,
     true},
    {34.25f, {}, 0, Effect::Keep, false, true},
    {36.0f, {}, 0, Effect::Keep, false, true},
    {36.25f, {}, 0, Effect::Keep, false, false, 0, kStep},
    {38.75f, {}, 0, Effect::Keep, false, false, 0, kStep},
    {39.0f, {}, 0, Effect::Keep, false, false, 0, 0, 1, 1},
    {41.75f, {}, 0, Effect::Keep, false, false, 0, 0, 1, 1},
    {42.0f, {}, 0, Effect::Keep, false, false, 0, 0, 0, 1},
    {42.25f,
     {{"KingBubble2", Effect::Hide}, {"KingBubble3", Effect::Show}},
     0,
     Effect::Keep,
     false,
     false,
     1,
     0,
     0,
     1},
    {44.0f,
     {{"KingBubble2", Effect::Hide}, {"KingBubble3", Effect::Show}},
     0,
     Effect::Keep,
     false,
     false,
     1,
     0,
     0,
     1},
    {44.25f, {}, 0, Effect::Keep, false, false, 0, 0, 0, 1},
    {45.0f, {}, 0, Effect::Keep, false, false, 0, 0, 0, 1},
    {45.25f, {{"KingBubble3", Effect::Hide}}, 0, Effect::Keep, false, false, 0, 0, 0, 1},
    {47.0f,
     {{"KingBubble3", Effect::Hide}, {"WizardBubble", Effect::Show}},
     0,
     Effect::Keep,
     false,
     false,
     0,
     0,
     0,
     1},
    {49.75f, {{"WizardBubble", Effect::Show}}, 0, Effect::Keep, false, false, 0, 0, 0, 1},
    {50.0f, {}, 0, Effect::Keep, false, false, 0, 0, 0, 1},
};

// Each moment is played twice, once with every bubble and letter shown and "idle" set
// beforehand and once with all of them hidden, so showing, hiding and leaving alone can
// be told apart. The scene starts one frame before `t`.
TEST(IntroTimeline, EveryWindowWithItsEnds) {
    for (const Moment& m : kTimeline) {
        for (bool before : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "t = " << m.t << ", shown before: " << before);
            // Starting one frame early makes the single frame below land on `t`: for 3.25 the
            // clock starts at 3.0 and reads 3.25 when the actors are checked.
            Intro in(m.t - kDt, before);
            in.anim("Knight").setBool("idle", before);
            const float knightX = in.f.obj("Knight").position().x;
            const float wizardX = in.f.obj("Wizard").position().x;
            in.f.run(1, kDt);
            // Stops the test if the clock is off, since the checks below would then compare
            // against the wrong row.
            ASSERT_FLOAT_EQ(in.clock().baslangicleveltime, m.t);

            for (const auto& name : kShown) {
                const auto it = m.effects.find(name);
                const Effect e = it == m.effects.end() ? Effect::Keep : it->second;
                // For KingBubble1 at 18.0 (Keep) the expected value is false in the first pass and
                // true in the second; at 18.25 (Hide) it is false in both.
                const bool expected = e == Effect::Keep ? before : e == Effect::Show;
                EXPECT_EQ(in.active(name), expected) << name;
            }
            EXPECT_EQ(in.knightGone(), m.knightRemoved);
            // Once the knight is removed there is no object left to read a position, animator or
            // scale from.
            if (!m.knightRemoved) {
                EXPECT_NEAR(in.f.obj("Knight").position().x - knightX, m.knightMove, 1e-4);
                const bool idle = m.idle == Effect::Keep ? before : m.idle == Effect::Show;
                EXPECT_EQ(in.anim("Knight").getBool("idle"), idle);
                EXPECT_EQ(in.f.obj("Knight").localScale().x < 0, m.knightFacesLeft);
            }
            // The scene is one frame old, so the trigger counts here and below are what that
            // single frame set.
            EXPECT_EQ(in.anim("King").triggerCount("zarfiver"), m.zarfiver);
            EXPECT_NEAR(in.f.obj("Wizard").position().x - wizardX, m.wizardMove, 1e-4);
            EXPECT_EQ(in.anim("Wizard").triggerCount("wizardol"), m.wizardol);
            EXPECT_EQ(in.anim("Smoke").triggerCount("wizardoldumantrigger"), m.smoke);
        }
    }
}

TEST(IntroTimeline, OnceOnlyActsHappenOnceAcrossTheirWindows) {
    Intro in(41.75f);
    in.f.run(10, kDt);  // 42.0 … 44.25
    // Eight of the ten frames, 42.25 to 44.0, lie inside the king's window, and all ten lie past
    // 39 for the smoke; each still sets its trigger once. The wizard's window is already closed at
    // 42.0, the first frame.
    EXPECT_EQ(in.anim("King").triggerCount("zarfiver"), 1);
    EXPECT_EQ(in.anim("Smoke").triggerCount("wizardoldumantrigger"), 1);
    EXPECT_EQ(in.anim("Wizard").triggerCount("wizardol"), 0);

    Intro knight(31.75f);
    // 20 frames run from 32.0 to 36.75, so the clock crosses the whole removal window and goes on
    // without the knight.
    knight.f.run(20, kDt);  // the knight leaves once and the scene goes on
    EXPECT_TRUE(knight.knightGone());
    EXPECT_FALSE(knight.f.logged("knightkontol"));
}

TEST(IntroTimeline, WizardTakesShapeInEveryFrameOfItsWindow) {
    Intro in(38.75f);
    in.f.run(13, kDt);  // 39.0 … 42.0: [39, 42) has 12 frames
    // Unlike the king's and the smoke's triggers, this one is set again in each frame, so the
    // count equals the number of frames in the window.
    EXPECT_EQ(in.anim("Wizard").triggerCount("wizardol"), 12);
}

TEST(IntroTimeline, SmokeKeepsItsOffsetToTheWizard) {
    Intro in(35.75f);
    // The frames read 36.0 to 37.0. The first is still outside the wizard's window, which leaves
    // four steps: -20 + 4 × 3.75 = -5.
    in.f.run(5, kDt);
    const Vec3 d = in.f.obj("Wizard").position() - in.f.obj("Smoke").position();
    EXPECT_NEAR(in.f.obj("Wizard").position().x, -20 + 4 * kStep, 1e-3);
    // The wizard moved in the last frame too, so a smoke that followed one frame late would show a
    // difference of 3.75 here.
    EXPECT_NEAR(d.x, 0, 1e-4);
    EXPECT_NEAR(d.y, -2, 1e-4);
}

TEST(IntroTimeline, ALongJumpOfTheClockPassesAWindowOver) {
    Intro in(41.75f, false);
    in.f.run(1, kDt);                       // 42.0: just before the hand-over
    in.clock().baslangicleveltime = 44.0f;  // one long frame from 42 to past 44
    // The frame adds its 0.25 to the value just set, so the actors read 44.25, past the window's
    // last moment at 44.0, and nothing is made up for afterwards.
    in.f.run(1, kDt);
    EXPECT_EQ(in.anim("King").triggerCount("zarfiver"), 0);
    EXPECT_FALSE(in.active("KingBubble3"));
}

TEST(IntroFlow, SkipAtTenSecondsJumpsToTheEnd) {
    Intro in(0);
    in.f.run(40, kDt);  // 10 s
    EXPECT_FLOAT_EQ(in.clock().baslangicleveltime, 10);
    EXPECT_TRUE(in.active("KnightBubble"));
    in.f.click("Skip");
    in.f.run(1, kDt);
    // The click puts the clock at 51 and the next frame adds 0.25.
    EXPECT_FLOAT_EQ(in.clock().baslangicleveltime, 51.25f);
    EXPECT_EQ(in.anim("Smoke").triggerCount("wizardoldumantrigger"), 1);

    const long long skipped = in.f.game().time().frameCount;
    // The limit of 20 frames ends the loop if no load ever comes; the size check after it then
    // fails instead of the test hanging.
    while (in.f.game().loads().empty() && in.f.game().time().frameCount < skipped + 20)
        in.f.run(1, kDt);
    ASSERT_EQ(in.f.game().loads().size(), 1u);
    const LoadRecord& load = in.f.game().loads().back();
    EXPECT_EQ(load.index, kIntroIndex + 1);
    // 51.25 → 52.25 takes four frames; the load happens at the start of the next one.
    // (The record carries the count of the frame that asked.)
    EXPECT_EQ(load.frame, skipped + 4);
}

TEST(IntroFlow, SkipPassesTheActorsOver) {
    Intro in(0);
    in.f.run(40, kDt);
    in.f.click("Skip");
    in.f.run(4, kDt);  // 51.25 … 52.0: the last frames of the old scene
    // The knight's removal window lies between 10 and 51 s, so the jump leaves him in the scene.
    // Only the smoke, whose condition has no upper end, still acts.
    EXPECT_FALSE(in.knightGone());
    EXPECT_EQ(in.anim("King").triggerCount("zarfiver"), 0);
    EXPECT_EQ(in.anim("Wizard").triggerCount("wizardol"), 0);
    EXPECT_FALSE(in.active("WizardBubble"));
    EXPECT_FALSE(in.active("Letter1"));
    EXPECT_EQ(in.anim("Smoke").triggerCount("wizardoldumantrigger"), 1);
}

TEST(IntroFlow, OnlyArgumentOneSkips) {
    Intro in(10);
    in.f.run(1, kDt);
    // No frame runs between these calls, so the clock stays at exactly 10.25 unless the operation
    // itself changes it. The call has to succeed even for arguments that have no effect.
    for (int arg : {0, 2, -1}) {
        ASSERT_TRUE(in.f.game().callOperation(in.f.obj("baslangiclevel"), "baslangiclevelkontrol",
                                              "timeartir", arg));
        EXPECT_FLOAT_EQ(in.clock().baslangicleveltime, 10.25f);
    }
    ASSERT_TRUE(in.f.game().callOperation(in.f.obj("baslangiclevel"), "baslangiclevelkontrol",
                                          "timeartir", 1));
    EXPECT_FLOAT_EQ(in.clock().baslangicleveltime, 51);
}

TEST(IntroFlow, AfterFiftyTwoSecondsSkipHidesAndTheNextSceneLoads) {
    Intro in(51.75f);
    in.f.run(1, kDt);  // 52.0: not yet past the end
    EXPECT_TRUE(in.active("Skip"));
    EXPECT_TRUE(in.f.game().loads().empty());
    in.f.run(1, kDt);  // 52.25: hidden, load asked for
    EXPECT_FALSE(in.active("Skip"));
    EXPECT_TRUE(in.f.game().loads().empty());
    in.f.run(1, kDt);
    ASSERT_EQ(in.f.game().loads().size(), 1u);
    EXPECT_EQ(in.f.game().loads().back().name, "AfterIntro");
}

TEST(IntroFlow, StartingTheIntroUnlocksTheNextScene) {
    Intro in(0);
    // Written before the first frame, in which the components start; the unlock then has an old
    // star count to reset to 0.
    in.f.store().setInt("41.leveldekiyildizlar", 2);
    in.f.run(1, kDt);
    EXPECT_EQ(in.f.store().getInt("kacincilevel"), kIntroIndex + 1);
    EXPECT_EQ(in.f.store().getInt("41.leveldekiyildizlar"), 0);
}

TEST(IntroFlow, StartingTheIntroWhenFurtherAlongChangesNothing) {
    Intro in(0);
    in.f.store().setInt("kacincilevel", 45);
    in.f.store().setInt("41.leveldekiyildizlar", 2);
    // Taken after the two writes and before the start. Comparing the whole store also catches a
    // key that was added, and 45 is already beyond the 41 that the intro would unlock.
    const auto before = in.f.store().all();
    in.f.run(1, kDt);
    EXPECT_EQ(in.f.store().all(), before);
}

}  // namespace
}  // namespace tf::testing
