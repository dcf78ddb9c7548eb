// The player's touch layout on a real level's controls (level 2, the LevelControls
// template): what the store holds decides where each control stands, how big and how
// opaque, at the moment the controls first show.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "host/widgets.h"
#include "progress/ControlsLayout.h"
#include "progress/control_layout.h"
#include "progress/menu_fields.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::Fixture;
using Stored = std::vector<std::pair<std::string, std::variant<int, std::string>>>;

// Puts layout values in the store, loads a real level and reads back where a control stands and
// how it looks. openLevel does the steps in the order the layout needs: store first, then the
// scene, then the controls switched on, then one frame. shown collects the result from the
// control's parts, and layoutLines counts the messages, so a case can demand exactly one complaint
// or none. The second test repeats one simple setting over several levels.
struct Shown {
    // The screen corner the control hangs on: 0 is left or bottom, 1 is right or top. With {1, 0}
    // and an offset of {-90, 90} it stands 90 px left of and 90 px above the bottom right corner.
    Vec2 anchor;
    Vec2 offset;
    float scale = 1;
    float alpha = 1;
};

/// Level 2 with `stored` in the store, its controls switched on as the camera flight
/// does, and one frame run so the layout's start call has come.
void openLevel(Fixture& f, const Stored& stored) {
    for (const auto& [key, value] : stored) {
        // A number and a text go in through different setters, so a case can also store a text
        // where the layout expects a number.
        if (const int* i = std::get_if<int>(&value))
            f.store().setInt(key, *i);
        else
            f.store().setText(key, std::get<std::string>(value));
    }
    f.loadScene("2");
    // The layout is applied when the controls first show, so the stored values must be in place by
    // now.
    f.obj("Controls").setActive(true);
    f.run(1);
}

// Reads the x scale as the control's size and the alpha of its image colour as its opacity, so 40
// % opacity appears as 0.4.
Shown shown(Fixture& f, const std::string& control) {
    Object& o = f.obj("Controls/" + control);
    return {o.ui()->anchor, o.ui()->offset, o.localScale().x, o.image()->color.a};
}

int layoutLines(Fixture& f) {
    int n = 0;
    // Counts by the name in the line, so messages from other parts of the level do not disturb the
    // result.
    for (const std::string& l : f.logLines()) n += l.find("ControlsLayout") != std::string::npos;
    return n;
}

TEST(ControlsLayout, TheStoredLayoutIsWhatTheLevelShows) {
    struct Case {
        const char* what;
        // A place consists of five keys: the moved flag, two edges and two offsets. The flag
        // decides whether the other four count; at 0 they are ignored even when they are valid.
        Stored stored;
        // Need not be the control whose keys are stored: one case enlarges wolf and looks at crow,
        // to show that a control's own size stays its own.
        const char* control;
        // Mirroring swaps the left and right edge and turns the sign of x: jump goes from {1, 0},
        // {-90, 90} to {0, 0}, {90, 90}. The two arrows also exchange places, so left takes the
        // mirror image of right's {230, 90}, which is {-230, 90} from the right edge, and still
        // stands to the left of it.
        Shown want;
        // The allowed range of an offset depends on its edge: from the left x is 0..1600, from the
        // top y is -720..0. One bad or missing value discards the whole stored place, so with x =
        // -50 the valid y = 100 is not used either and the control returns to {90, 90}.
        const char* logged;  ///< a part of the one log line, or null for none
    };
    // Sizes multiply and are then held within 50..200 %: 200 % of 200 % would be 400 % and becomes
    // 200 %, and 50 % of 60 % would be 30 % and becomes 50 %. At 200 % a control is 220 px wide,
    // so its centre needs 110 px to the screen edge and an offset of 90 grows to 110. At 50 % the
    // offset stays at 90.
    const Case cases[] = {
        {"nothing stored: the template's place", {}, "jump", {{1, 0}, {-90, 90}, 1, 1}, nullptr},
        {"nothing stored: the left arrow", {}, "left", {{0, 0}, {90, 90}, 1, 1}, nullptr},
        {"moved to the top right corner",
         {{"controls.left.moved", 1},
          {"controls.left.edgeX", 1},
          {"controls.left.edgeY", 1},
          {"controls.left.x", -300},
          {"controls.left.y", -200}},
         "left",
         {{1, 1}, {-300, -200}, 1, 1},
         nullptr},
        {"a moved flag of 0 keeps the template's place",
         {{"controls.left.moved", 0},
          {"controls.left.edgeX", 1},
          {"controls.left.edgeY", 1},
          {"controls.left.x", -300},
          {"controls.left.y", -200}},
         "left",
         {{0, 0}, {90, 90}, 1, 1},
         nullptr},
        {"every control at 50 %",
         {{"controls.scale", 50}},
         "jump",
         {{1, 0}, {-90, 90}, 0.5f, 1},
         nullptr},
        // 220 px wide at 200 %: pushed in so its edge stays on the screen.
        {"every control at 200 %",
         {{"controls.scale", 200}},
         "left",
         {{0, 0}, {110, 110}, 2, 1},
         nullptr},
        {"one control at 150 %, the others as they were",
         {{"controls.wolf.scale", 150}},
         "crow",
         {{1, 0}, {-470, 60}, 1, 1},
         nullptr},
        {"own and common size multiply, held at 200 %",
         {{"controls.scale", 200}, {"controls.jump.scale", 200}},
         "jump",
         {{1, 0}, {-110, 110}, 2, 1},
         nullptr},
        {"own and common size multiply, held at 50 %",
         {{"controls.scale", 50}, {"controls.jump.scale", 60}},
         "jump",
         {{1, 0}, {-90, 90}, 0.5f, 1},
         nullptr},
        {"opacity", {{"controls.opacity", 40}}, "attack", {{1, 0}, {-230, 90}, 1, 0.4f}, nullptr},
        // Mirrored: the left arrow takes the mirror image of the right arrow's place, so it
        // stays left of it; jump goes to the bottom left corner.
        {"mirrored: the left arrow",
         {{"controls.mirror", 1}},
         "left",
         {{1, 0}, {-230, 90}, 1, 1},
         nullptr},
        {"mirrored: the right arrow",
         {{"controls.mirror", 1}},
         "right",
         {{1, 0}, {-90, 90}, 1, 1},
         nullptr},
        {"mirrored: jump", {{"controls.mirror", 1}}, "jump", {{0, 0}, {90, 90}, 1, 1}, nullptr},
        {"mirrored: a moved control's mirror image",
         {{"controls.mirror", 1},
          {"controls.wizard.moved", 1},
          {"controls.wizard.edgeX", 1},
          {"controls.wizard.edgeY", 1},
          {"controls.wizard.x", -400},
          {"controls.wizard.y", -150}},
         "wizard",
         {{0, 1}, {400, -150}, 1, 1},
         nullptr},
        {"mirrored: a moved left arrow's place goes to the right arrow",
         {{"controls.mirror", 1},
          {"controls.left.moved", 1},
          {"controls.left.edgeX", 0},
          {"controls.left.edgeY", 0},
          {"controls.left.x", 300},
          {"controls.left.y", 400}},
         "right",
         {{1, 0}, {-300, 400}, 1, 1},
         nullptr},
        // Broken values: one line each, and the default.
        {"a size out of range",
         {{"controls.scale", 500}},
         "jump",
         {{1, 0}, {-90, 90}, 1, 1},
         "\"controls.scale\" = 500 is outside 50..200; 100 is used"},
        {"a size of 0",
         {{"controls.jump.scale", 0}},
         "jump",
         {{1, 0}, {-90, 90}, 1, 1},
         "\"controls.jump.scale\" = 0 is outside 50..200"},
        {"an opacity that is a text",
         {{"controls.opacity", std::string("half")}},
         "jump",
         {{1, 0}, {-90, 90}, 1, 1},
         "\"controls.opacity\" holds the text \"half\""},
        {"an opacity too faint to find",
         {{"controls.opacity", 5}},
         "jump",
         {{1, 0}, {-90, 90}, 1, 1},
         "\"controls.opacity\" = 5 is outside 20..100"},
        {"a mirror switch of 2",
         {{"controls.mirror", 2}},
         "jump",
         {{1, 0}, {-90, 90}, 1, 1},
         "\"controls.mirror\" = 2 is outside 0..1"},
        {"a moved flag of 7",
         {{"controls.jump.moved", 7}},
         "jump",
         {{1, 0}, {-90, 90}, 1, 1},
         "\"controls.jump.moved\" = 7 is outside 0..1"},
        {"an offset pointing off the screen",
         {{"controls.left.moved", 1},
          {"controls.left.edgeX", 0},
          {"controls.left.edgeY", 0},
          {"controls.left.x", -50},
          {"controls.left.y", 100}},
         "left",
         {{0, 0}, {90, 90}, 1, 1},
         "\"controls.left.x\" = -50 is outside 0..1600; the level's own place is used"},
        {"an offset far beyond any screen",
         {{"controls.left.moved", 1},
          {"controls.left.edgeX", 0},
          {"controls.left.edgeY", 1},
          {"controls.left.x", 100},
          {"controls.left.y", -90000}},
         "left",
         {{0, 0}, {90, 90}, 1, 1},
         "\"controls.left.y\" = -90000 is outside -720..0"},
        {"an edge that is no edge",
         {{"controls.left.moved", 1},
          {"controls.left.edgeX", 3},
          {"controls.left.edgeY", 0},
          {"controls.left.x", 100},
          {"controls.left.y", 100}},
         "left",
         {{0, 0}, {90, 90}, 1, 1},
         "\"controls.left.edgeX\" = 3 is outside 0..1"},
        {"a moved control without its corner",
         {{"controls.jump.moved", 1}, {"controls.jump.edgeX", 0}},
         "jump",
         {{1, 0}, {-90, 90}, 1, 1},
         "\"controls.jump.edgeY\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, so neither stored values nor log lines carry over to the
        // next.
        Fixture f;
        openLevel(f, c.stored);
        const Shown s = shown(f, c.control);
        EXPECT_EQ(s.anchor, c.want.anchor);
        EXPECT_EQ(s.offset, c.want.offset);
        // Scale and opacity come from a percentage, so they are compared with a tolerance; the
        // anchor and offset must match exactly.
        EXPECT_FLOAT_EQ(s.scale, c.want.scale);
        EXPECT_FLOAT_EQ(s.alpha, c.want.alpha);
        // Holds for the broken values too: the layout still finishes, with defaults in place of
        // what it could not use.
        EXPECT_TRUE(testing::boolField(f.comp<ControlsLayout>("Controls"), "applied"));
        if (c.logged) {
            // Exactly one line, so a bad value must not be reported once per control or once per
            // key that depends on it.
            EXPECT_EQ(layoutLines(f), 1);
            EXPECT_TRUE(f.logged(c.logged)) << (f.logLines().empty() ? "" : f.logLines().back());
        } else {
            EXPECT_EQ(layoutLines(f), 0);
        }
    }
}

// Every level of the row and the boss level get their controls from the one template, so
// each applies the layout; the closing scene and the intro have none.
TEST(ControlsLayout, EveryLevelWithControlsTakesTheLayout) {
    for (const char* scene : {"3", "9", "15", "16"}) {
        SCOPED_TRACE(scene);
        Fixture f;
        // Mirroring needs a single key and shows on any level: jump's anchor moves from {1, 0} in
        // the template to {0, 0}.
        f.store().setInt("controls.mirror", 1);
        f.loadScene(scene);
        f.obj("Controls").setActive(true);
        // Gives the layout its start call; before this frame the controls would still stand at the
        // template's places.
        f.run(1);
        EXPECT_EQ(f.obj("Controls/jump").ui()->anchor, (Vec2{0, 0}));
    }
}

}  // namespace
}  // namespace tf
