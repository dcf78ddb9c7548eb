// The story templates played as a level designer places them, with the physics running:
// the whole intro, the final-scene hero walking into an enemy, the fairy's speech and
// route.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hero/hero_scene.h"
#include "host/animator.h"
#include "host/body.h"
#include "host/game.h"
#include "story/pericontrol.h"
#include "story/sonanakarakterkontrol.h"
#include "support/fixture.h"

namespace tf::testing {
namespace {

constexpr int kSpare = 40;  // a scene index of our own, outside the real row

// Adds two entries to the scene row, 40 for the story under test and 41 for the scene that follows
// it, then wraps `objects` in a document that includes the story templates. `objects` must be a
// whole JSON array, brackets included, because it is pasted in as text and the parser throws on a
// malformed document.
Scene& loadStory(Fixture& f, const char* objects) {
    f.game().manifest().add({kSpare, "Story", "test_empty.json"});
    f.game().manifest().add({kSpare + 1, "AfterStory", "test_empty.json"});
    auto doc = nlohmann::json::parse(std::string(R"({"include": ["templates/story.json"],
                                                     "objects": )") +
                                     objects + "}");
    return loadAt(f, doc, kSpare);
}

TEST(StoryTemplates, TheIntroPlaysToItsEndAndLoadsTheNextScene) {
    Fixture f;
    loadStory(f, R"([{"template": "StoryIntro", "name": "Intro"}])");
    f.run(208, 0.25f);  // 52 s
    EXPECT_EQ(f.obj("Intro/King").animator()->triggerCount("zarfiver"), 1);
    EXPECT_EQ(f.obj("Intro/Smoke").animator()->triggerCount("wizardoldumantrigger"), 1);
    EXPECT_EQ(f.scene().byPath("Intro/Knight"), nullptr);
    EXPECT_TRUE(f.scene().byPath("Intro/Letter1")->activeSelf());
    EXPECT_TRUE(f.scene().byPath("Intro/WizardBubble")->activeSelf());
    EXPECT_FALSE(f.scene().byPath("Intro/KingBubble3")->activeSelf());
    EXPECT_EQ(f.obj("Intro/Light").animator()->triggerCount("isiktrigger"), 2);
    EXPECT_EQ(f.obj("Intro/Light").animator()->triggerCount("isiktrigger2"),
              2);  // 52 s still lies in (50, 52]
    // Two more frames take the time past 52 s, to 52.5 s, and by then the intro has loaded the
    // scene after its own: 40 + 1 = 41. The store must hold the same number.
    f.run(2, 0.25f);
    ASSERT_FALSE(f.game().loads().empty());
    EXPECT_EQ(f.game().loads().back().index, kSpare + 1);
    EXPECT_EQ(f.store().getInt("kacincilevel"), kSpare + 1);
}

TEST(StoryTemplates, TheIntroSkipButtonEndsItOneSecondLater) {
    Fixture f;
    loadStory(f, R"([{"template": "StoryIntro", "name": "Intro"}])");
    // 10 s in, far from the natural end at 52 s, so the load seen below can come only from the
    // button. The 6 frames after the click make 1.5 s: the one-second wait plus room for the load.
    f.run(40, 0.25f);
    f.click("Intro/Skip");
    f.run(6, 0.25f);
    ASSERT_EQ(f.game().loads().size(), 1u);
    EXPECT_EQ(f.game().loads().back().index, kSpare + 1);
}

TEST(StoryTemplates, TheFinalHeroLandsRunsIntoAnEnemyAndLosesOneHeart) {
    Fixture f;
    // The wolf's box spans x 5.5 to 6.5, so a hero beyond x = 7 has its centre past the far side.
    loadStory(f, R"([{"template": "FinalSceneHero", "name": "Final"},
      {"name": "Wolf", "tag": "enemy", "layer": 10, "position": [6, -0.5, 0],
       "body": {"type": "static"}, "colliders": [{"shape": "box", "size": [1, 1]}]}])");
    f.runSeconds(1, 0.02f);
    auto& hero = f.comp<sonanakarakterkontrol>("Final/anakarakter");
    EXPECT_TRUE(hero.newGrounded);
    EXPECT_FLOAT_EQ(f.obj("Final/anakarakter").body()->gravityScale(), 20);
    f.axis(1);
    f.runSeconds(1.5f, 0.02f);
    EXPECT_EQ(hero.hearts.cansayisi, 2);
    EXPECT_EQ(f.scene().byPath("Final/Hearts/h3"), nullptr);
    EXPECT_GT(f.obj("Final/anakarakter").position().x, 7);  // passed through while safe
    // The key is down for one frame only, so the form has to change within that frame.
    f.key(Key::R);
    f.run(1, 0.02f);
    EXPECT_EQ(hero.form.characterNo, 1);
}

TEST(StoryTemplates, TheFairySpeaksThenLeadsTheHeroAlongItsRoute) {
    Fixture f;
    loadStory(f, R"([{"template": "FairyRoute", "name": "Route"},
      {"name": "anakarakter", "tag": "anakarakter", "position": [-5, 0.5, 0],
       "body": {"type": "kinematic"}, "colliders": [{"shape": "circle", "radius": 0.5}]}])");
    f.run(5, 0.02f);
    // Until now the hero stood far to the left; this puts it where the speech starts.
    f.obj("anakarakter").setPosition({4.8f, 0.5f, 0});
    f.runSeconds(1, 0.02f);
    EXPECT_FALSE(f.scene().byPath("Route/RedArrow")->activeSelf());
    EXPECT_TRUE(f.scene().byPath("Route/FirstBubble")->activeSelf());
    auto& fairy = f.comp<pericontrol>("Route/Fairy");
    EXPECT_FALSE(fairy.enabled());
    EXPECT_EQ(fairy.speedactive, 1);
    // With the second above this makes 6.2 s since the move: the speech lasts 6 s, and the rest
    // leaves room for the contact to be noticed.
    f.runSeconds(5.2f, 0.02f);
    EXPECT_FALSE(f.scene().byPath("Route/SecondBubble")->activeSelf());
    EXPECT_TRUE(fairy.enabled());
    // The hero keeps one unit behind the fairy until the route ends.
    for (int i = 0; i < 600 && fairy.enabled(); ++i) {
        // The fairy switches itself off at the end of its route, which ends the loop. The cap of
        // 600 frames (12 s) turns a fairy that never arrives into a failed check instead of a
        // hang.
        const Vec3 p = f.obj("Route/Fairy").position();
        f.obj("anakarakter").setPosition({p.x - 1, p.y, 0});
        f.run(1, 0.02f);
    }
    EXPECT_FALSE(fairy.enabled());
    EXPECT_EQ(f.obj("Route/Fairy").position(), (Vec3{25, 1.5f, 0}));
}

}  // namespace
}  // namespace tf::testing
