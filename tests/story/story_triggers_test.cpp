// Story triggers in levels and the closing scene: the fairy's first speech, the hint
// area, the portal, the star counter and the closing text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/kod4.h"
#include "host/animator.h"
#include "host/audio.h"
#include "host/game.h"
#include "story/firstspeakingplace.h"
#include "story/pericontrol.h"
#include "story/yaziyiac.h"
#include "story/yildizlartrigger.h"
#include "story_fields.h"
#include "support/fixture.h"

namespace tf::testing {
namespace {

constexpr float kDt = 0.25f;  // quarter seconds add up exactly

// The place refers to the bubbles, arrow and fairy by object name. Nothing here has a collider, so
// only a direct call can start the speech. The fairy's single waypoint is 50 units away, which
// keeps it under way, and so still enabled, when the tests look at it after the speech.
const char* kSpeechScene = R"({"objects": [
  {"name": "anakarakter", "tag": "anakarakter"},
  {"name": "Crate", "tag": "Untagged"},
  {"name": "Place", "components": [{"type": "firstspeakingplace", "firstbubble": "First",
     "secondbubble": "Second", "fairy": "Fairy", "redArrow": "Arrow"}]},
  {"name": "First", "active": false},
  {"name": "Second", "active": false},
  {"name": "Arrow", "active": true},
  {"name": "Fairy", "components": [{"type": "pericontrol", "enabled": false,
     "paths": ["Way"]}]},
  {"name": "Way", "position": [50, 0, 0]}
]})";

struct Speech {
    Fixture f;
    Speech() { f.load(kSpeechScene); }
    // Calls the component's enter handler directly, so the moment of entry falls exactly between
    // two frames and no physics step is involved.
    void enter(const char* who) { f.comp<firstspeakingplace>("Place").areaEnter(f.obj(who)); }
    bool shown(const char* o) { return f.obj(o).activeSelf(); }
    bool fairyOn() { return f.comp<pericontrol>("Fairy").enabled(); }
};

TEST(FirstSpeech, RunsItsThreeStepsOnItsOwnClockAfterTheHeroEnters) {
    struct Step {
        int frames;  // frames after the hero entered
        bool arrow, first, second, fairy;
    };
    // The rows come in pairs around each change: the last frame before it and the frame that
    // reaches it. Frame 11 is 2.75 s and still shows the first bubble; frame 12 is 3.0 s and shows
    // the second. The last row, at 10 s, checks that nothing changes afterwards.
    const Step steps[] = {
        {1, false, true, false, false},   // 0.25 s
        {11, false, true, false, false},  // 2.75 s
        {12, false, false, true, false},  // 3.0 s
        {23, false, false, true, false},  // 5.75 s
        {24, false, false, false, true},  // 6.0 s
        {40, false, false, false, true},
    };
    Speech s;
    // One second passes before the hero enters. If the speech counted from the scene's start, it
    // would be at 3.75 s in the 2.75 s row and the first bubble would already be gone.
    s.f.run(4, kDt);
    EXPECT_TRUE(s.shown("Arrow"));
    EXPECT_FALSE(s.fairyOn());
    s.enter("anakarakter");
    int done = 0;
    for (const Step& st : steps) {
        // Frame numbers count from the entry, so only the difference is run: from row 1 to row 11
        // that is 10 frames.
        s.f.run(st.frames - done, kDt);
        done = st.frames;
        SCOPED_TRACE(st.frames);
        EXPECT_EQ(s.shown("Arrow"), st.arrow);
        EXPECT_EQ(s.shown("First"), st.first);
        EXPECT_EQ(s.shown("Second"), st.second);
        EXPECT_EQ(s.fairyOn(), st.fairy);
    }
    // 10 s have passed since the entry, yet the clock reads 6: it stops with the last step.
    EXPECT_FLOAT_EQ(field<float>(s.f.comp<firstspeakingplace>("Place"), "time"), 6);
}

TEST(FirstSpeech, OnlyTheHeroStartsItAndItNeverPlaysAgain) {
    Speech s;
    s.enter("Crate");
    s.f.run(8, kDt);
    EXPECT_TRUE(s.shown("Arrow"));
    EXPECT_FALSE(s.shown("First"));

    s.enter("anakarakter");
    // 7.5 s, enough for the whole 6 s speech.
    s.f.run(30, kDt);
    ASSERT_TRUE(s.fairyOn());
    // Switched off by hand so that a second run, or a finished speech that keeps enabling the
    // fairy, would show. The check comes 2 s after the new entry because a replay would have the
    // first bubble up then.
    s.f.comp<pericontrol>("Fairy").setEnabled(false);
    s.enter("anakarakter");
    s.f.run(8, kDt);
    EXPECT_FALSE(s.shown("First"));
    EXPECT_FALSE(s.fairyOn());
}

TEST(Hint, AnyBodyEnteringPlaysIt) {
    Fixture f;
    f.load(R"({"objects": [
      {"name": "Hint", "animator": {}, "components": [{"type": "kullanmaklavuzu"}]},
      {"name": "anakarakter", "tag": "anakarakter"}, {"name": "Crate"}]})");
    f.run(1, kDt);
    Component& hint = *f.obj("Hint").component("kullanmaklavuzu");
    hint.areaEnter(f.obj("Crate"));
    hint.areaEnter(f.obj("anakarakter"));
    // One trigger for the crate and one for the hero: unlike the speech and the portal, the hint
    // does not look at who enters.
    EXPECT_EQ(f.obj("Hint").animator()->triggerCount("klavuzanim"), 2);
}

TEST(Portal, MovesTheHeroOnlyToItsDestination) {
    Fixture f;
    f.load(R"({"objects": [
      {"name": "Portal", "animator": {},
       "components": [{"type": "portalscript", "istenenyer": "There"}]},
      {"name": "There", "position": [30, 4, 2]},
      {"name": "anakarakter", "tag": "anakarakter", "position": [1, 1, 0]},
      {"name": "Crate", "position": [2, 2, 0]}]})");
    f.run(1, kDt);
    Component& portal = *f.obj("Portal").component("portalscript");
    portal.areaEnter(f.obj("Crate"));
    EXPECT_EQ(f.obj("Crate").position(), (Vec3{2, 2, 0}));
    EXPECT_EQ(f.obj("Portal").animator()->triggerCount("isinla"), 0);
    portal.areaEnter(f.obj("anakarakter"));
    // The hero takes over the whole position of the destination, z included.
    EXPECT_EQ(f.obj("anakarakter").position(), (Vec3{30, 4, 2}));
    EXPECT_EQ(f.obj("Portal").animator()->triggerCount("isinla"), 1);
}

// The hero's sensor "kod4" is switched off: the test flips its star toggle by hand.
const char* kStarScene = R"({"objects": [
  {"name": "kod4", "colliders": [{"shape": "box", "trigger": true}],
   "components": [{"type": "kod4", "enabled": false, "capsule2D": "kod4",
     "anakarakter": "kod4"}]},
  {"name": "Stars", "animator": {}, "audio": {"clip": "sfx/star"},
   "components": [{"type": "yildizlartrigger"}]}]})";

TEST(StarCounter, FourStarsPlayThreeTriggersWithSoundOnlyWhenSoundIsOn) {
    for (int soundon : {1, 0}) {
        SCOPED_TRACE(soundon);
        Fixture f;
        // Stored before the scene loads, so the setting is in place whenever the counter reads it.
        f.store().setInt("soundon", soundon);
        f.load(kStarScene);
        f.run(1, kDt);
        kod4& sensor = f.comp<kod4>("kod4");
        const Animator& a = *f.obj("Stars").animator();
        // Row n holds the play counts of the three triggers after star n + 1. The fourth row
        // repeats the third: a fourth star plays nothing new, though the counter still goes up to
        // 4.
        const std::vector<std::vector<int>> after = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 1, 1}};
        for (int star = 0; star < 4; ++star) {
            // A star is signalled by the toggle changing, not by its value, so both true to false
            // and false to true count as one. The frame that follows lets the counter see the
            // change.
            sensor.yildizbool = !sensor.yildizbool;
            f.run(1, kDt);
            EXPECT_EQ(a.triggerCount("1star"), after[star][0]) << star;
            EXPECT_EQ(a.triggerCount("2star"), after[star][1]) << star;
            EXPECT_EQ(a.triggerCount("3star"), after[star][2]) << star;
        }
        // Three plays for four stars, since the sound goes with a trigger and not with the count.
        EXPECT_EQ(f.obj("Stars").audio()->playCount(), soundon ? 3 : 0);
        EXPECT_EQ(field<int>(f.comp<yildizlartrigger>("Stars"), "i"), 4);
    }
}

// The counter compares the toggle from frame to frame. Two flips between frames bring it back to
// the value last seen, so no star is noticed, even after further frames.
TEST(StarCounter, TwoStarsInOneFrameCancelOut) {
    Fixture f;
    f.load(kStarScene);
    f.run(1, kDt);
    kod4& sensor = f.comp<kod4>("kod4");
    sensor.yildizbool = !sensor.yildizbool;
    sensor.yildizbool = !sensor.yildizbool;
    f.run(3, kDt);
    EXPECT_EQ(f.obj("Stars").animator()->triggerCount("1star"), 0);
}

TEST(ClosingText, OpensClosesAndReturnsToTheMenuOnceAtFifteenSeconds) {
    Fixture f;
    f.load(R"({"objects": [{"name": "Text", "animator": {},
                             "components": [{"type": "yaziyiac"}]}]})");
    const Animator& a = *f.obj("Text").animator();
    struct Step {
        int frames;  // total frames of 0.25 s
        int open, close;
    };
    int done = 0;
    // Each pair brackets a change: at 36 frames (9 s) the text is still closed and at 37 (9.25 s)
    // it opens; at 48 (12 s) it is still open and at 49 (12.25 s) it closes. The last row, at
    // 14.75 s, shows that neither trigger repeats.
    for (const Step st :
         {Step{36, 0, 0}, Step{37, 1, 0}, Step{48, 1, 0}, Step{49, 1, 1}, Step{59, 1, 1}}) {
        f.run(st.frames - done, kDt);
        done = st.frames;
        EXPECT_EQ(a.triggerCount("yaziyiac"), st.open) << st.frames;
        EXPECT_EQ(a.triggerCount("yaziyikapa"), st.close) << st.frames;
    }
    EXPECT_TRUE(f.game().loads().empty());  // 14.75 s
    f.run(1, kDt);                          // 15 s: asked once
    // The cleared flag shows that the request has been made, while the load itself takes place in
    // the next frame. That is why the list is still empty here and has exactly one entry a frame
    // later.
    EXPECT_FALSE(field<bool>(f.comp<yaziyiac>("Text"), "onetime3"));
    EXPECT_TRUE(f.game().loads().empty());
    f.run(1, kDt);
    ASSERT_EQ(f.game().loads().size(), 1u);
    EXPECT_EQ(f.game().loads().back().name, "AnaMenu");
}

}  // namespace
}  // namespace tf::testing
