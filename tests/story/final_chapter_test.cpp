// The final chapter: the boss level's dialogue, the victory and the load of the closing
// scene; the foregrounds' end animations; the light and wizard of the final scenes.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "enemies/boss_and_air/iskeletkontrol.h"
#include "hero/anakarakterkontrol.h"
#include "hero/hero_scene.h"
#include "hero/kod4.h"
#include "host/animator.h"
#include "host/game.h"
#include "host/scene_loader.h"
#include "story/finalbolum.h"
#include "story/sononplankontrol.h"
#include "story_fields.h"
#include "support/fixture.h"

namespace tf::testing {
namespace {

constexpr float kDt = 0.25f;    // quarter seconds add up exactly
constexpr int kBossIndex = 40;  // a scene index of our own, outside the real row

// Chapter and Foreground both name Skeleton/Boss, so one change of its hearts drives the two of
// them. The bubbles and the hero start inactive, because the tests watch the chapter switch them
// on.
const char* kBossLevel = R"({
  "include": ["templates/boss_and_air.json"],
  "objects": [
    {"name": "Chapter", "components": [{"type": "finalbolum", "bubble1": "Bubble1",
       "bubble2": "Bubble2", "anakarakter": "anakarakter", "dusman": "Skeleton/Boss"}]},
    {"name": "Foreground", "animator": {},
     "components": [{"type": "sononplankontrol", "canavarolumu": "Skeleton/Boss"}]},
    {"name": "Bubble1", "active": false},
    {"name": "Bubble2", "active": false},
    {"name": "anakarakter", "tag": "anakarakter", "active": false},
    {"template": "SkeletonBoss", "name": "Skeleton", "position": [30, 0, 0]}
  ]})";

struct BossLevel {
    Fixture f;
    BossLevel() {
        f.game().manifest().add({kBossIndex, "Boss", "test_empty.json"});
        loadAt(f, nlohmann::json::parse(kBossLevel), kBossIndex);
    }
    finalbolum& chapter() { return f.comp<finalbolum>("Chapter"); }
    iskeletkontrol& boss() { return f.comp<iskeletkontrol>("Skeleton/Boss"); }
    // Finds inactive objects as well, which the bubbles are at first. The result is used
    // unchecked, so the path has to exist.
    bool shown(const char* o) { return f.scene().byPath(o)->activeSelf(); }
    // The key begins with the scene index: 40 is kBossIndex, and the two have to change together.
    int stars() { return f.store().getInt("40.leveldekiyildizlar"); }
    int endTriggers() { return f.obj("Foreground").animator()->triggerCount("oyunbitisanim"); }
};

TEST(FinalChapter, DialogueStepsInOrderAndTheHeroComesInAfterFiveSeconds) {
    struct Step {
        int frames;  // total frames of 0.25 s
        bool bubble1, bubble2, hero;
    };
    BossLevel l;
    int done = 0;
    // The pairs 4 and 5, 12 and 13, 20 and 21 enclose the marks at 1, 3 and 5 s: after 4 frames
    // (1.0 s) nothing shows yet, and the fifth brings the first bubble.
    for (const Step st :
         {Step{4, false, false, false}, Step{5, true, false, false}, Step{12, true, false, false},
          Step{13, false, true, false}, Step{20, false, true, false}, Step{21, false, false, true},
          Step{30, false, false, true}}) {
        // The table holds totals, so only the difference is run: from 5 to 12 that is 7 frames.
        l.f.run(st.frames - done, kDt);
        done = st.frames;
        SCOPED_TRACE(st.frames);
        EXPECT_EQ(l.shown("Bubble1"), st.bubble1);
        EXPECT_EQ(l.shown("Bubble2"), st.bubble2);
        EXPECT_EQ(l.shown("anakarakter"), st.hero);
    }
}

TEST(FinalChapter, OneDialogueStepPerFrameEvenAfterALongFrame) {
    BossLevel l;
    // 5.5 lies past all three marks, yet each frame may take one step only; otherwise the first
    // frame would bring the hero in and no bubble would be seen.
    field<float>(l.chapter(), "mtime") = 5.5f;  // as if one frame had jumped past 5 s
    l.f.run(1, kDt);
    EXPECT_TRUE(l.shown("Bubble1"));
    EXPECT_FALSE(l.shown("Bubble2"));
    EXPECT_FALSE(l.shown("anakarakter"));
    l.f.run(1, kDt);
    EXPECT_FALSE(l.shown("Bubble1"));
    EXPECT_TRUE(l.shown("Bubble2"));
    EXPECT_FALSE(l.shown("anakarakter"));
    l.f.run(1, kDt);
    EXPECT_FALSE(l.shown("Bubble2"));
    EXPECT_TRUE(l.shown("anakarakter"));
}

TEST(FinalChapter, VictoryStoresThreeStarsOnceAndLoadsTheClosingScene) {
    BossLevel l;
    // One star is already on record, so the victory has to raise it to 3 and the eight frames
    // before it must leave it alone.
    l.f.store().setInt("40.leveldekiyildizlar", 1);
    l.f.run(8, kDt);
    EXPECT_EQ(l.stars(), 1);
    l.boss().hearts.cansayisi = -1;  // the killing hit
    l.f.run(1, kDt);
    const long long won = l.f.game().time().frameCount;
    EXPECT_EQ(l.stars(), 3);
    EXPECT_EQ(field<int>(l.chapter(), "cansayisii"), -1);

    // Clearing the record makes a second write visible: it would bring the 3 back.
    l.f.store().setInt("40.leveldekiyildizlar", 0);
    l.f.run(4, kDt);  // the count stays at −1: nothing is recorded again
    EXPECT_EQ(l.stars(), 0);

    while (l.f.game().loads().empty() && l.f.game().time().frameCount < won + 40) l.f.run(1, kDt);
    // The loop above gives up 40 frames after the victory, so a load that never comes fails here
    // and does not hang the test.
    ASSERT_EQ(l.f.game().loads().size(), 1u);
    EXPECT_EQ(l.f.game().loads().back().name, "FinalScene1");
    // Asked 4.5 s (18 frames) after the victory; the record carries the asking frame.
    EXPECT_EQ(l.f.game().loads().back().frame, won + 18);
}

TEST(FinalChapter, TheBossCountDecidesTheVictory) {
    const struct {
        int count;
        bool won;
    } cases[] = {{8, false}, {1, false}, {0, true}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        BossLevel l;
        l.f.run(1, kDt);
        l.boss().hearts.cansayisi = c.count;
        l.f.run(1, kDt);
        EXPECT_EQ(l.stars(), c.won ? 3 : 0);
        // onetime3 holds true until the victory and turns false with it, for counts of 0 and
        // below.
        EXPECT_EQ(field<bool>(l.chapter(), "onetime3"), !c.won);
    }
}

TEST(FinalChapter, NothingIsReadOnceTheBossIsGone) {
    BossLevel l;
    l.f.run(1, kDt);
    // Chapter and foreground both refer to this object. Its loss must not count as a victory, nor
    // put a line with either component's name in the log.
    l.f.scene().destroy(l.f.obj("Skeleton/Boss"));
    l.f.run(30, kDt);
    EXPECT_EQ(l.stars(), 0);
    EXPECT_FALSE(l.f.logged("finalbolum"));
    EXPECT_FALSE(l.f.logged("sononplankontrol"));
    EXPECT_TRUE(l.shown("anakarakter"));  // the dialogue went on
}

TEST(BossForeground, EndAnimationTwoSecondsAfterTheBossIsBeatenOnce) {
    for (int count : {0, -1}) {
        SCOPED_TRACE(count);
        BossLevel l;
        l.f.run(1, kDt);
        l.boss().hearts.cansayisi = count;
        l.f.run(8, kDt);  // 2 s of waiting, begun in the first of these frames
        EXPECT_EQ(l.endTriggers(), 0);
        l.f.run(1, kDt);
        EXPECT_EQ(l.endTriggers(), 1);
        // Another 2 s would be enough for a second wait to end; the count of 1 shows that none was
        // begun.
        l.f.run(8, kDt);
        EXPECT_EQ(l.endTriggers(), 1);
    }
}

TEST(BossForeground, NoEndAnimationWhileTheBossLives) {
    BossLevel l;
    l.boss().hearts.cansayisi = 1;
    // 20 frames are 5 s, well over the 2 s wait, so an end animation begun by mistake would show.
    l.f.run(20, kDt);
    EXPECT_EQ(l.endTriggers(), 0);
}

// The level foreground beside the level hero.
struct LevelForeground {
    Fixture f;
    LevelForeground() {
        f.store().setText("canbir", "var");
        f.store().setText("caniki", "var");
        auto doc = heroScene();
        objects(doc).push_back(
            {{"name", "Foreground"},
             {"animator", nlohmann::json::object()},
             {"components", {{{"type", "onplankontrol"}, {"anakarakter", "anakarakter"}}}}});
        f.game().manifest().add({kBossIndex, "Level", "test_empty.json"});
        loadAt(f, doc, kBossIndex);
        // Without gravity the hero keeps its place while the frames run.
        f.scene().physics().setGravity({0, 0});
        f.run(1, kDt);
    }
    anakarakterkontrol& hero() { return f.comp<anakarakterkontrol>("anakarakter"); }
    int endTriggers() { return f.obj("Foreground").animator()->triggerCount("oyunbitisanim"); }
};

TEST(LevelForeground, EndAnimationFromTwoSecondsAfterDeathInEveryFrame) {
    LevelForeground l;
    l.hero().health.finish = true;
    l.f.run(8, kDt);  // waits begun in each of these frames; the first ends at 2 s
    EXPECT_EQ(l.endTriggers(), 0);
    l.f.run(1, kDt);
    EXPECT_EQ(l.endTriggers(), 1);
    // Unlike the boss foreground, this one begins a wait in every frame: those of frames 1 to 4
    // end in frames 9 to 12, one trigger each, which makes 4.
    l.f.run(3, kDt);
    EXPECT_EQ(l.endTriggers(), 4);
}

TEST(LevelForeground, EndAnimationAtOnceInTheFinishPlace) {
    LevelForeground l;
    l.f.run(2, kDt);
    EXPECT_EQ(l.endTriggers(), 0);
    // The finish place needs no wait: the trigger comes in the same frame and again in each later
    // one, 1 + 2 = 3.
    l.f.comp<kod4>("anakarakter/kod4").finishplace = true;
    l.f.run(1, kDt);
    EXPECT_EQ(l.endTriggers(), 1);
    l.f.run(2, kDt);
    EXPECT_EQ(l.endTriggers(), 3);
}

TEST(FinalScene, LightOnAfterOneSecondAndOffAtEight) {
    Fixture f;
    f.load(R"({"objects": [{"name": "Light", "animator": {},
                             "components": [{"type": "finalisikkontrolscript"}]}]})");
    const Animator& a = *f.obj("Light").animator();
    int done = 0;
    // The two marks are met differently: after 4 frames (1.0 s) the light is not on yet, while
    // after 32 frames (8.0 s) it is already off.
    for (const auto& [frames, on, off] :
         {std::tuple{4, 0, 0}, std::tuple{5, 1, 0}, std::tuple{31, 1, 0}, std::tuple{32, 1, 1},
          std::tuple{60, 1, 1}}) {
        f.run(frames - done, kDt);
        done = frames;
        EXPECT_EQ(a.triggerCount("isikac"), on) << frames;
        EXPECT_EQ(a.triggerCount("isikkapa"), off) << frames;
    }
}

TEST(FinalScene, WizardShowsItsBubbleFromFourAndAHalfSecondsAndTheLetterAfterSix) {
    Fixture f;
    f.load(R"({"objects": [
      {"name": "Wizard", "animator": {},
       "components": [{"type": "finalwizardcontroll", "speakingBuble": "Bubble"}]},
      {"name": "Bubble", "active": false}]})");
    const Animator& a = *f.obj("Wizard").animator();
    auto shown = [&] { return f.scene().byPath("Bubble")->activeSelf(); };
    int done = 0;
    // Both marks have to be passed: 18 frames are 4.5 s and 24 are 6.0 s, and the bubble and the
    // letter each come one frame later.
    for (const auto& [frames, bubble, letter] :
         {std::tuple{18, false, 0}, std::tuple{19, true, 0}, std::tuple{24, true, 0},
          std::tuple{25, true, 1}, std::tuple{40, true, 1}}) {
        f.run(frames - done, kDt);
        done = frames;
        EXPECT_EQ(shown(), bubble) << frames;
        EXPECT_EQ(a.triggerCount("mektup"), letter) << frames;
    }
    f.scene().byPath("Bubble")->setActive(false);
    f.run(1, kDt);
    EXPECT_TRUE(shown());  // shown again in every frame
}

}  // namespace
}  // namespace tf::testing
