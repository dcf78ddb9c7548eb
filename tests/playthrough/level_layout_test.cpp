// How every level of the row is laid out and drawn, as a player would see it:
// - left alone for 20 s, no enemy falls below the level's ground (a giant once walked off
//   its ledge during the opening flight and was never met);
// - what stands on the ground is drawn standing on it (a guard floated 0.4 above it);
// - the hero is drawn in front of hazards;
// - at the start view nothing of the world reaches into the band of the top widgets;
// - the ends of the level are earth down to the bottom of the view, not ground floating
//   over the sky;
// - the finish's flag and its portal are drawn side by side, not one over the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/ui_layout.h"
#include "host/body.h"
#include "host/scene.h"
#include "support/fixture.h"
#include "support/world_boxes.h"

namespace tf::testing {
namespace {

/// Scenes 2–15 and the boss level.
const int kLevels[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

/// How far a sprite's visible bottom may be from the ground it stands on.
constexpr float kStandTolerance = 0.1f;

std::vector<const Object*> grounds(Fixture& f) {
    std::vector<const Object*> out;
    for (const char* n : {"yer", "yer2", "yer3"}) out.push_back(f.scene().find(n).get());
    return out;
}

// Every object of the scene, depth first, with its children.
std::vector<Object*> allObjects(Scene& s) {
    std::vector<Object*> out;
    for (const auto& o : s.objects())
        if (!o->removing()) out.push_back(o.get());
    return out;
}

bool under(const Object& o, const Object* ancestor) {
    for (const Object* p = o.parent(); p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

// Enemies that walk on the ground under gravity.
bool groundWalker(const Object& o) {
    return o.tag == "enemy" && o.body() && o.body()->type == BodyType::Dynamic &&
           o.body()->gravityScale() > 0 && o.activeInHierarchy();
}

// The top of the ground right under the box's middle (the highest one at or below its
// bottom), or false when there is none.
bool groundUnder(const std::vector<Box>& tops, const Box& b, float& top) {
    const float x = (b.x0 + b.x1) / 2;
    bool found = false;
    for (const Box& t : tops)
        if (t.x0 <= x && x <= t.x1 && t.y1 <= b.y0 + 0.3f && (!found || t.y1 > top)) {
            top = t.y1;
            found = true;
        }
    return found;
}

class LevelLayout : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(sprites_.ready()) << SDL_GetError();
        f_.loadScene(std::to_string(GetParam()));
    }
    std::string level() const { return "level " + std::to_string(GetParam()); }
    Fixture f_;
    SpriteBoxes sprites_;
};

TEST_P(LevelLayout, NoEnemyFallsBelowTheGroundIn20SecondsLeftAlone) {
    const std::vector<Box> tops = groundTops(grounds(f_));
    ASSERT_FALSE(tops.empty());
    float lowest = tops.front().y1;
    for (const Box& t : tops) lowest = std::min(lowest, t.y1);
    std::vector<std::string> fell;
    for (int i = 0; i < 20 * 60; ++i) {
        f_.run(1);
        for (Object* o : allObjects(f_.scene())) {
            // Under gravity: a buried zombie waits far below until it rises.
            if (!groundWalker(*o)) continue;
            if (o->position().y >= lowest - 1) continue;
            const std::string what = o->path();
            if (std::find(fell.begin(), fell.end(), what) != fell.end()) continue;
            fell.push_back(what);
            ADD_FAILURE() << level() << ": the enemy " << what << " fell to y " << o->position().y
                          << " at " << (i + 1) / 60.0f << " s, below the lowest ground (" << lowest
                          << ")";
        }
    }
}

TEST_P(LevelLayout, WhatStandsOnTheGroundIsDrawnOnIt) {
    f_.runSeconds(6.5f);  // past the opening flight: the walkers have landed
    const std::vector<Box> tops = groundTops(grounds(f_));
    int checked = 0;
    for (Object* o : allObjects(f_.scene())) {
        const std::string name = o->name;
        const bool prop = name == "Flag" || name == "Portal" || name == "Boss" ||
                          name.rfind("Tree", 0) == 0 || name == "Sign" ||
                          (o->parent() && o->parent()->name.rfind("Spikes", 0) == 0);
        if (!prop && !groundWalker(*o)) continue;
        if (!o->activeInHierarchy() || !o->sprite()) continue;
        Box b;
        if (!sprites_.box(*o, b, true)) continue;
        float top = 0;
        if (!groundUnder(tops, b, top)) continue;
        ++checked;
        EXPECT_NEAR(b.y0, top, kStandTolerance)
            << level() << ": " << o->path() << " is drawn from y " << b.y0 << " over the ground at "
            << top;
    }
    EXPECT_GT(checked, 0) << level();
}

TEST_P(LevelLayout, TheHeroIsDrawnInFrontOfHazards) {
    const Object& hero = f_.obj("anakarakter");
    const float heroZ = hero.position().z;
    int hazards = 0;
    for (Object* o : allObjects(f_.scene())) {
        if (!o->sprite() || !o->activeInHierarchy()) continue;
        // A hazard is a still enemy (spikes, lava, lightning): its own picture or its
        // look's, one level down.
        const auto still = [](const Object* h) {
            return h && (h->tag == "enemy" || h->tag == "gucluenemy") &&
                   (!h->body() || h->body()->type == BodyType::Static);
        };
        const bool hazard = (still(o) && o->colliders().size() > 0 && o->collider()->isTrigger) ||
                            (still(o->parent()) && o->colliders().empty());
        if (!hazard) continue;
        ++hazards;
        // Farther (larger z) is drawn first.
        EXPECT_GT(o->position().z, heroZ)
            << level() << ": " << o->path() << " (z " << o->position().z
            << ") is drawn over the hero (z " << heroZ << ")";
    }
    RecordProperty("hazards", hazards);
}

// The world rectangle the camera shows at `shape` (width ÷ height) when it looks at `eye`.
Box view(const Object& cam, Vec2 eye, float shape) {
    const float half = cam.camera()->orthoSize;
    return {eye.x - half * shape, eye.y - half, eye.x + half * shape, eye.y + half};
}

// Lowest edge, in world units, of the top widgets (hearts, stars, lives, pause) for a
// camera that shows `v`.
float hudBandBottom(Scene& s, const Box& v, float shape) {
    UiScreen screen;
    screen.width = kUiHeight * shape;
    float lowest = kUiHeight;
    for (const auto& o : s.objects()) {
        if (!o->ui() || !widgetShown(*o) || !o->activeInHierarchy()) continue;
        const WidgetFrame fr = widgetFrame(o.get(), screen);
        const float bottom = fr.center.y - std::abs(fr.size.y * fr.scale.y) / 2;
        if (fr.center.y > kUiHeight * 0.75f) lowest = std::min(lowest, bottom);
    }
    return v.y0 + (v.y1 - v.y0) * lowest / kUiHeight;
}

// The level's own objects: not the camera's backdrop, not far scenery, not widgets.
bool worldSprite(const Object& o, const Object* cam) {
    return o.sprite() && o.sprite()->enabled && !o.ui() && o.activeInHierarchy() && &o != cam &&
           !under(o, cam) && o.position().z < 10 && o.sprite()->color.a > 0.01f;
}

TEST_P(LevelLayout, AtTheStartViewNothingReachesIntoTheTopWidgets) {
    f_.runSeconds(6.5f);  // the opening flight is over: the camera is back at the start
    const Object& cam = f_.obj("Main Camera");
    for (const float shape : {4.0f / 3, 16.0f / 9, 21.0f / 9}) {
        const Box v = view(cam, cam.position().xy(), shape);
        const float band = hudBandBottom(f_.scene(), v, shape);
        ASSERT_LT(band, v.y1) << level();
        for (Object* o : allObjects(f_.scene())) {
            Box b;
            if (!worldSprite(*o, &cam) || !sprites_.box(*o, b, true) || !b.overlaps(v)) continue;
            EXPECT_LT(b.y1, band) << level() << " at " << shape << ": " << o->path()
                                  << " reaches y " << b.y1 << ", into the widgets' band from "
                                  << band;
        }
    }
}

TEST_P(LevelLayout, TheEndsOfTheLevelStandOnEarthDownToTheViewsBottom) {
    if (GetParam() == 16) GTEST_SKIP() << "the boss level is one fixed view (boss_arena_test)";
    const std::vector<Box> tops = groundTops(grounds(f_));
    float first = tops.front().x0, last = tops.front().x1;
    for (const Box& t : tops) {
        first = std::min(first, t.x0);
        last = std::max(last, t.x1);
    }
    const Object& cam = f_.obj("Main Camera");
    const float y = cam.position().y;
    std::vector<Box> looks;
    for (Object* o : allObjects(f_.scene())) {
        Box b;
        if (worldSprite(*o, &cam) && sprites_.box(*o, b) && o->sprite()->color.a > 0.99f)
            looks.push_back(b);
    }
    // The widest view at the start and at the end wall: every column outside the level's
    // grounds is earth from the view's bottom up to the ground's height at least.
    for (const float eyeX : {0.0f, last}) {
        const Box v = view(cam, {eyeX, y}, 21.0f / 9);
        for (float x = v.x0 + 0.05f; x < v.x1; x += 0.25f) {
            if (x > first && x < last) continue;
            float covered = v.y0;
            bool grew = true;
            while (grew) {
                grew = false;
                for (const Box& b : looks)
                    if (b.x0 <= x && x <= b.x1 && b.y0 <= covered + 1e-3f && b.y1 > covered) {
                        covered = b.y1;
                        grew = true;
                    }
            }
            EXPECT_GE(covered, 0.0f)
                << level() << ": at x " << x << " the view from " << eyeX
                << " shows sky below the ground (earth only up to " << covered << ")";
            if (covered < 0) break;
        }
    }
}

TEST_P(LevelLayout, TheFlagAndThePortalAreDrawnSideBySide) {
    if (GetParam() == 16) GTEST_SKIP() << "the boss level has no finish";
    Box flag, portal;
    ASSERT_TRUE(sprites_.box(f_.obj("Finish/Flag"), flag));
    ASSERT_TRUE(sprites_.box(f_.obj("Finish/Portal"), portal));
    EXPECT_FALSE(flag.overlaps(portal))
        << level() << ": the flag " << flag.x0 << " … " << flag.x1 << " and the portal "
        << portal.x0 << " … " << portal.x1 << " are drawn over each other";
}

// A zombie lies in the earth under the place it stands on and rises out of it when the hero
// comes near: it once lay on the ground and rose about ten units into the air.
TEST(LevelZombies, RiseOutOfTheGroundToStandOnIt) {
    for (const int scene : {8, 14}) {
        SCOPED_TRACE("level " + std::to_string(scene));
        Fixture f;
        SpriteBoxes sprites;
        ASSERT_TRUE(sprites.ready());
        f.loadScene(std::to_string(scene));
        f.runSeconds(6.5f);
        Object& zombie = f.obj("Zombie1/Zombie");
        const Object& zone = f.obj("Zombie1/ActivationZone");
        float top = 0;
        const Vec3 at = zone.position();  // where the zombie stands
        ASSERT_TRUE(groundUnder(groundTops(grounds(f)), {at.x, at.y, at.x, at.y}, top));
        Box b;
        ASSERT_TRUE(sprites.box(zombie, b, true));
        EXPECT_LT(b.y1, top) << "the sleeping zombie shows above the ground";
        // The hero walks into the waking area.
        Object& hero = f.obj("anakarakter");
        hero.setPosition({zone.position().x - 3, top + 1.05f, 0});
        float highest = -100;
        for (int i = 0; i < 4 * 60; ++i) {
            f.run(1);
            ASSERT_TRUE(sprites.box(zombie, b, true));
            highest = std::max(highest, b.y0);
        }
        EXPECT_LT(highest, top + 0.5f) << "the zombie rose into the air";
        EXPECT_NEAR(b.y0, top, kStandTolerance) << "the risen zombie is not drawn on the ground";
    }
}

// The small-force areas are drawn as fog: soft at the rim, not a checkerboard (which
// reads as a missing picture).
TEST(LevelMist, TheSmallForceAreaLooksLikeFog) {
    Fixture f;
    SpriteBoxes sprites;
    ASSERT_TRUE(sprites.ready());
    f.loadScene("5");
    const Object& look = f.obj("othergravitycontroll/Look");
    const std::string name = look.sprite()->sprite.name;
    SDL_Surface* sheet = IMG_Load(
        (std::string(TF_DATA_DIR) + "/assets/sprites/" + name.substr(0, name.find('/')) + ".png")
            .c_str());
    ASSERT_NE(sheet, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(sheet, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(sheet);
    const std::string frames = std::string(TF_DATA_DIR) + "/assets/sprites/props.json";
    std::ifstream in(frames);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const auto rect = j["frames"][name.substr(name.find('/') + 1)]["rect"];
    const int x0 = rect[0], y0 = rect[1], w = rect[2], h = rect[3];
    const auto pixel = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + (y0 + y) * s->pitch + (x0 + x) * 4;
        return static_cast<Uint32>(p[0]) | p[1] << 8 | p[2] << 16 | static_cast<Uint32>(p[3]) << 24;
    };
    const auto alpha = [&](int x, int y) { return static_cast<int>(pixel(x, y) >> 24); };
    // Grid pixels are 4 × 4: a checkerboard has each grid pixel unlike its right and lower
    // neighbours and like its diagonal one.
    int checkers = 0, cells = 0;
    for (int y = 0; y + 8 <= h; y += 4)
        for (int x = 0; x + 8 <= w; x += 4) {
            ++cells;
            const Uint32 a = pixel(x, y), r = pixel(x + 4, y), d = pixel(x, y + 4),
                         dr = pixel(x + 4, y + 4);
            if (a != r && a != d && a == dr) ++checkers;
        }
    EXPECT_LT(checkers * 10, cells) << name << " is a checkerboard";
    // Softer at the rim than in the middle.
    EXPECT_LT(alpha(0, h / 2) + alpha(w - 1, h / 2), 2 * alpha(w / 2, h / 2)) << name;
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLayout, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace tf::testing
