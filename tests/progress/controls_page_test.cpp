// The menu's controls page on the real AnaMenu scene: what dragging, sizing, fading,
// mirroring and resetting write to the store, and that a level then shows the same.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>

#include "host/ad_service.h"
#include "host/widgets.h"
#include "progress/control_layout.h"
#include "support/fixture.h"

namespace tf {
namespace {

const std::string kPage = "Menu/ControlsPage";
const std::string kTools = kPage + "/Tools";
constexpr Vec2 kScreen{1280, 720};

/// The menu with its controls page open (through the settings panel's button).
struct Page {
    Page() {
        f.game().setAds(&ads);
        f.loadScene("AnaMenu");
        f.run(2);
    }
    void open() {
        f.click("Menu/Panels/SettingsPanel/Controls");
        f.run(1);
    }
    Object& control(const std::string& name) { return f.obj(kPage + "/" + name); }
    void tap(const std::string& tool, int times = 1) {
        for (int i = 0; i < times; ++i) f.click(kTools + "/" + tool);
        f.run(1);
    }
    /// A finger down on the control at `from`, moved in four steps to `to` and lifted
    /// there, on a screen of `screen` reference pixels (positions from its bottom left).
    void drag(const std::string& name, Vec2 from, Vec2 to, Vec2 screen = kScreen) {
        Object& o = control(name);
        f.game().pointerDown(o);
        f.game().pointerDrag(o, from, screen);  // the press: where it took hold
        f.run(1);
        for (int step = 1; step <= 4; ++step) {
            f.game().pointerDrag(o, from + (to - from) * (static_cast<float>(step) / 4), screen);
            f.run(1);
        }
        f.game().pointerUp(o);
        f.run(1);
    }
    int stored(const std::string& key) { return f.store().getInt(key); }
    bool has(const std::string& key) { return f.store().hasKey(key); }
    std::string text(const std::string& tool) { return f.obj(kTools + "/" + tool).text()->text; }

    ScriptedAdService ads;  // outlives the fixture's scenes
    testing::Fixture f;
};

TEST(ControlsPage, TheSettingsButtonOpensThePageAndBackClosesIt) {
    Page p;
    EXPECT_FALSE(p.f.obj(kPage).activeSelf());
    p.open();
    EXPECT_TRUE(p.f.obj(kPage).activeSelf());
    EXPECT_EQ(p.text("SizeText"), "All controls: 100 %");
    EXPECT_EQ(p.text("OpacityText"), "Opacity: 100 %");
    EXPECT_EQ(p.text("Mirror/Label"), "Left-handed: off");
    EXPECT_EQ(p.text("Battery/Label"), "Battery saver: off");
    EXPECT_FALSE(p.f.obj(kPage + "/PickMark").activeSelf());
    p.tap("Back");
    EXPECT_FALSE(p.f.obj(kPage).activeSelf());
    // Looking wrote nothing, and the menu's own first-run lines are all there is.
    for (const auto& [key, value] : p.f.store().all())
        EXPECT_NE(key.rfind("controls.", 0), 0u) << key;
    for (const auto& line : p.f.logLines())
        if (line != "Reklam Hazir") ADD_FAILURE() << line;
}

TEST(ControlsPage, ADragStoresTheNewPlaceFromTheNearestCorner) {
    struct Case {
        const char* what;
        const char* control;
        Vec2 from, to, screen;
        int edgeX, edgeY, x, y;  ///< what is stored
    };
    const Case cases[] = {
        // Jump stands at (1190, 90); held 10 px right of its centre.
        {"up and left, still in the bottom right quarter",
         "jump",
         {1200, 90},
         {1010, 250},
         kScreen,
         1,
         0,
         -280,
         250},
        {"over to the left half", "jump", {1200, 90}, {400, 100}, kScreen, 0, 0, 390, 100},
        {"into the top left quarter", "left", {90, 90}, {200, 600}, kScreen, 0, 1, 200, -120},
        // On a 20:9 screen the right edge is 1600 px away: the offset is from it.
        {"on a wider screen", "jump", {1510, 90}, {1400, 300}, {1600, 720}, 1, 0, -200, 300},
        // Pulled past the screen's edge: the whole control stays on it (110 px high).
        {"past the bottom edge", "attack", {1050, 90}, {1000, -300}, kScreen, 1, 0, -280, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page p;
        p.open();
        p.drag(c.control, c.from, c.to, c.screen);
        const std::string k = std::string("controls.") + c.control + ".";
        EXPECT_EQ(p.stored(k + "moved"), 1);
        EXPECT_EQ(p.stored(k + "edgeX"), c.edgeX);
        EXPECT_EQ(p.stored(k + "edgeY"), c.edgeY);
        EXPECT_EQ(p.stored(k + "x"), c.x);
        EXPECT_EQ(p.stored(k + "y"), c.y);
        // The preview stands where it was let go, and the dragged control is picked.
        const UiRect& ui = *p.control(c.control).ui();
        EXPECT_EQ(ui.anchor, (Vec2{float(c.edgeX), float(c.edgeY)}));
        EXPECT_EQ(ui.offset, (Vec2{float(c.x), float(c.y)}));
        EXPECT_TRUE(p.f.obj(kPage + "/PickMark").activeSelf());
        // No other control was touched.
        for (const char* other : progress::kControlNames) {
            if (std::string(other) != c.control) {
                EXPECT_FALSE(p.has(std::string("controls.") + other + ".moved")) << other;
            }
        }
    }
}

TEST(ControlsPage, ATapPicksAControlAndMovesNothing) {
    Page p;
    p.open();
    p.drag("wolf", {710, 60}, {714, 57});  // a slip of the finger
    EXPECT_FALSE(p.has("controls.wolf.moved"));
    EXPECT_EQ(p.control("wolf").ui()->offset, (Vec2{-570, 60}));
    EXPECT_EQ(p.text("SizeText"), "Wolf: 100 %");
    // Only a held control drags: a move after the finger went up is dropped.
    Object& wolf = p.control("wolf");
    p.f.game().pointerDrag(wolf, {300, 300}, kScreen);
    p.f.run(1);
    EXPECT_EQ(wolf.ui()->offset, (Vec2{-570, 60}));
}

TEST(ControlsPage, SizeStepsGoToThePickedControlOrToAll) {
    Page p;
    p.open();
    p.drag("jump", {1190, 90}, {1190, 90});  // a tap picks it
    p.tap("SizeBigger", 3);
    EXPECT_EQ(p.stored("controls.jump.scale"), 130);
    EXPECT_FALSE(p.has("controls.scale"));
    EXPECT_EQ(p.text("SizeText"), "Jump: 130 %");
    p.tap("All");
    EXPECT_FALSE(p.f.obj(kPage + "/PickMark").activeSelf());
    p.tap("SizeSmaller", 7);  // held at 50 %
    EXPECT_EQ(p.stored("controls.scale"), 50);
    EXPECT_EQ(p.stored("controls.jump.scale"), 130);
    EXPECT_EQ(p.text("SizeText"), "All controls: 50 %");
    EXPECT_FLOAT_EQ(p.control("jump").localScale().x, 0.65f);
    EXPECT_FLOAT_EQ(p.control("left").localScale().x, 0.5f);
    p.tap("SizeBigger", 20);  // held at 200 %
    EXPECT_EQ(p.stored("controls.scale"), 200);
    EXPECT_FLOAT_EQ(p.control("jump").localScale().x, 2);
}

TEST(ControlsPage, OpacityMirrorAndBatterySaverSwitches) {
    Page p;
    p.open();
    p.tap("Fainter", 9);  // held at 20 %
    EXPECT_EQ(p.stored("controls.opacity"), 20);
    p.tap("Stronger");
    EXPECT_EQ(p.stored("controls.opacity"), 30);
    EXPECT_FLOAT_EQ(p.control("jump").image()->color.a, 0.3f);
    EXPECT_EQ(p.text("OpacityText"), "Opacity: 30 %");

    p.tap("Mirror");
    EXPECT_EQ(p.stored("controls.mirror"), 1);
    EXPECT_EQ(p.text("Mirror/Label"), "Left-handed: on");
    EXPECT_EQ(p.control("jump").ui()->anchor, (Vec2{0, 0}));
    p.tap("Mirror");
    EXPECT_EQ(p.stored("controls.mirror"), 0);
    EXPECT_EQ(p.control("jump").ui()->anchor, (Vec2{1, 0}));

    p.tap("Battery");
    EXPECT_EQ(p.stored("settings.batterySaver"), 1);
    EXPECT_EQ(p.text("Battery/Label"), "Battery saver: on");
    p.tap("Battery");
    EXPECT_EQ(p.stored("settings.batterySaver"), 0);
    EXPECT_EQ(p.text("Battery/Label"), "Battery saver: off");
}

// Left-handed, the left arrow stands in the mirror image of the right arrow's place:
// moving it moves that place, kept as it would be without the mirror.
TEST(ControlsPage, ADragWhileMirroredStoresThePlaceUnmirrored) {
    Page p;
    p.open();
    p.tap("Mirror");
    ASSERT_EQ(p.control("left").ui()->offset, (Vec2{-230, 90}));
    p.drag("left", {1050, 90}, {1100, 300});
    EXPECT_FALSE(p.has("controls.left.moved"));
    EXPECT_EQ(p.stored("controls.right.moved"), 1);
    EXPECT_EQ(p.stored("controls.right.edgeX"), 0);
    EXPECT_EQ(p.stored("controls.right.x"), 180);
    EXPECT_EQ(p.stored("controls.right.y"), 300);
    EXPECT_EQ(p.control("left").ui()->anchor, (Vec2{1, 0}));
    EXPECT_EQ(p.control("left").ui()->offset, (Vec2{-180, 300}));
}

TEST(ControlsPage, ResetWritesEveryDefaultAndKeepsTheGamesKeys) {
    Page p;
    const auto gameKeys = [&] {
        std::map<std::string, Store::Value> keys;
        for (const auto& [key, value] : p.f.store().all())
            if (key.rfind("controls.", 0) != 0 && key != "settings.batterySaver") keys[key] = value;
        return keys;
    };
    const auto before = gameKeys();
    ASSERT_EQ(before.count("canbir"), 1u);
    p.open();
    p.drag("jump", {1190, 90}, {600, 400});
    p.tap("SizeBigger", 2);
    p.tap("All");
    p.tap("SizeSmaller");
    p.tap("Fainter");
    p.tap("Mirror");
    p.tap("Battery");
    p.tap("Reset");

    EXPECT_EQ(p.stored("controls.scale"), 100);
    EXPECT_EQ(p.stored("controls.opacity"), 100);
    EXPECT_EQ(p.stored("controls.mirror"), 0);
    for (const char* c : progress::kControlNames) {
        SCOPED_TRACE(c);
        EXPECT_EQ(p.stored(std::string("controls.") + c + ".moved"), 0);
        EXPECT_EQ(p.stored(std::string("controls.") + c + ".scale"), 100);
    }
    EXPECT_EQ(p.stored("settings.batterySaver"), 1) << "the battery saver is no layout";
    EXPECT_EQ(p.control("jump").ui()->anchor, (Vec2{1, 0}));
    EXPECT_EQ(p.control("jump").ui()->offset, (Vec2{-90, 90}));
    EXPECT_FLOAT_EQ(p.control("jump").localScale().x, 1);
    EXPECT_EQ(p.text("SizeText"), "All controls: 100 %");
    EXPECT_EQ(gameKeys(), before) << "the page writes only keys of its own";
}

TEST(ControlsPage, BrokenStoredValuesAreOneLineEachAndTheDefault) {
    Page p;
    p.f.store().setInt("controls.scale", 999);
    p.f.store().setText("settings.batterySaver", "yes");
    p.open();
    EXPECT_EQ(p.text("SizeText"), "All controls: 100 %");
    EXPECT_EQ(p.text("Battery/Label"), "Battery saver: off");
    int lines = 0;
    for (const auto& l : p.f.logLines()) lines += l.find(": ControlsPage: ") != std::string::npos;
    EXPECT_EQ(lines, 2);
    EXPECT_TRUE(p.f.logged("\"controls.scale\" = 999 is outside 50..200; 100 is used"));
    EXPECT_TRUE(p.f.logged("\"settings.batterySaver\" holds the text \"yes\""));
}

// The preview is the level's controls: the same pictures where the LevelControls template
// puts them, and a layout made on the page is what the next level shows.
TEST(ControlsPage, ThePreviewIsWhatALevelShows) {
    Page p;
    testing::Fixture level;
    level.loadScene("2");
    for (const char* c : progress::kControlNames) {
        SCOPED_TRACE(c);
        const Object& shown = p.control(c);
        const Object& real = level.obj(std::string("Controls/") + c);
        EXPECT_EQ(shown.ui()->anchor, real.ui()->anchor);
        EXPECT_EQ(shown.ui()->offset, real.ui()->offset);
        EXPECT_EQ(shown.ui()->size, real.ui()->size);
        EXPECT_EQ(shown.image()->sprite.name, real.image()->sprite.name);
    }

    p.open();
    p.drag("crow", {810, 60}, {300, 500});
    p.drag("jump", {1190, 90}, {1190, 90});
    p.tap("SizeBigger", 5);
    p.tap("Fainter", 2);
    p.tap("Mirror");
    // The same save in a level.
    p.f.loadScene("2");
    p.f.obj("Controls").setActive(true);
    p.f.run(1);
    Page again;
    for (const auto& [key, value] : p.f.store().all()) {
        if (const long long* i = std::get_if<long long>(&value))
            again.f.store().setInt(key, static_cast<int>(*i));
    }
    again.open();
    for (const char* c : progress::kControlNames) {
        SCOPED_TRACE(c);
        const Object& shown = again.control(c);
        const Object& real = p.f.obj(std::string("Controls/") + c);
        EXPECT_EQ(shown.ui()->anchor, real.ui()->anchor);
        EXPECT_EQ(shown.ui()->offset, real.ui()->offset);
        EXPECT_FLOAT_EQ(shown.localScale().x, real.localScale().x);
        EXPECT_FLOAT_EQ(shown.image()->color.a, real.image()->color.a);
    }
    EXPECT_FLOAT_EQ(p.f.obj("Controls/jump").localScale().x, 1.5f);
    EXPECT_EQ(p.f.obj("Controls/jump").ui()->anchor, (Vec2{0, 0})) << "mirrored";
}

}  // namespace
}  // namespace tf
