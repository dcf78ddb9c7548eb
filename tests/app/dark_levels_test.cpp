// The dark levels as the generator writes them and the game plays them: which scenes are
// dark, the wolf's light shining exactly while the wolf is the form, the hero's fire
// carrying a light, and lamps standing along the way.
#include <gtest/gtest.h>

#include <string>

#include "host/object.h"
#include "host/scene.h"
#include "host/sprite.h"
#include "support/fixture.h"

namespace tf {
namespace {

// Loads numbered scenes into a fresh fixture and checks their lighting, both as loaded and after
// some seconds of play with the on-screen controls held. The tests share one measure of a light
// that can be seen: the component exists, is enabled, has strength above zero and sits on an
// object active in the hierarchy. A lamp under an inactive parent therefore counts as dark.
bool shining(const Object& o) {
    return o.light() && o.light()->enabled && o.light()->strength > 0 && o.activeInHierarchy();
}

TEST(DarkLevels, TheCaveAndNightLevelsAreDarkAndTheOthersLit) {
    for (int i = 1; i <= 16; ++i) {
        SCOPED_TRACE("scene " + std::to_string(i));
        testing::Fixture f;
        f.loadScene(std::to_string(i));
        const Camera* cam = f.obj("Main Camera").camera();
        ASSERT_NE(cam, nullptr);
        // Scenes 8 and 16 lie just outside the range and must be lit, so a level that turns dark
        // by mistake fails as well as one that loses its darkness.
        const bool dark = i >= 9 && i <= 15;
        EXPECT_EQ(cam->darkness > 0, dark) << "darkness " << cam->darkness;
    }
}

TEST(DarkLevels, TheWolfsLightShinesOnlyForTheWolf) {
    for (int i = 9; i <= 15; ++i) {
        SCOPED_TRACE("scene " + std::to_string(i));
        testing::Fixture f;
        f.loadScene(std::to_string(i));
        f.runSeconds(8);  // past the camera flight
        const Object& light = f.obj("anakarakter/Light");
        ASSERT_NE(light.light(), nullptr);
        EXPECT_FALSE(shining(light)) << "the wizard carries no light";
        f.down("Controls/wolf");
        f.run(2);
        EXPECT_TRUE(shining(light)) << "the wolf's light";
        f.up("Controls/wolf");
        f.down("Controls/crow");
        f.run(2);
        EXPECT_FALSE(shining(light)) << "the crow carries none either";
    }
}

TEST(DarkLevels, TheWizardsFireLightsItsWay) {
    testing::Fixture f;
    f.loadScene("12");
    f.runSeconds(8);
    f.down("Controls/attack");
    f.runSeconds(0.6f);
    int lit = 0;
    for (const auto& o : f.scene().objects())
        if (o->tag == "fire" && !o->removing() && shining(*o)) ++lit;
    EXPECT_GE(lit, 1) << "a fire ball in flight sheds light";
}

TEST(DarkLevels, LampsStandAlongTheWay) {
    for (int i = 9; i <= 15; ++i) {
        SCOPED_TRACE("scene " + std::to_string(i));
        testing::Fixture f;
        f.loadScene(std::to_string(i));
        const Object& lamps = f.obj("Lamps");
        const float finish = f.obj("Finish").position().x;
        // Starting from 0 also demands that the first lamp stand to the right of x = 0.
        float last = 0;
        int n = 0;
        for (const Object* lamp : lamps.children()) {
            ASSERT_FALSE(lamp->children().empty());
            EXPECT_TRUE(shining(*lamp->children().front())) << lamp->name;
            const float x = lamp->position().x;
            EXPECT_GT(x, last) << "in order along the way";
            EXPECT_LT(x, finish);
            last = x;
            ++n;
        }
        // The bound is looser than the spacing: with the finish at x = 200 it asks for 8 lamps,
        // where one every 16 units would give about 12.
        EXPECT_GE(static_cast<float>(n), finish / 25) << "about one every 16 units";
    }
}

}  // namespace
}  // namespace tf
