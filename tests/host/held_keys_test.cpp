// On-screen buttons that hold raw keys and the axis "Horizontal" while pressed, for
// scenes whose components read the keyboard.
#include <gtest/gtest.h>

#include <string>

#include "host/component.h"
#include "host/registry.h"
#include "support/fixture.h"
#include "support/test_component.h"

namespace tf {
namespace {

using testing::Fixture;

// Counts in its frame calls what a keyboard-driven hero reads.
class keyreader : public Component {
    TF_COMPONENT(keyreader)
public:
    void frame() override {
        spaceDowns += input().keyDown(Key::Space);
        eDowns += input().keyDown(Key::E);
        yDowns += input().keyDown(Key::Y);
        axis = input().axis("Horizontal");
    }
    int spaceDowns = 0;
    int eDowns = 0;
    int yDowns = 0;
    float axis = 0;
};
TF_TEST_COMPONENT(keyreader);

const char* kPad = R"({"objects": [
  {"name": "Hero", "components": [{"type": "keyreader"}]},
  {"name": "Pad", "children": [
    {"name": "left", "ui": {}, "button": {"axis": -1}},
    {"name": "right", "ui": {}, "button": {"axis": 1}},
    {"name": "jump", "ui": {}, "button": {"holdKey": "Space"}},
    {"name": "action", "ui": {}, "button": {"holdKey": ["E", "Y"]}}]}]})";

class HeldKeys : public ::testing::Test {
protected:
    void SetUp() override { f.load(kPad); }
    keyreader& hero() { return f.comp<keyreader>("Hero"); }
    Fixture f;
};

TEST_F(HeldKeys, APressIsAKeyDownInItsOwnFrameAndTheKeyStaysHeldUntilTheRelease) {
    f.down("Pad/jump");
    f.run(1);
    EXPECT_EQ(hero().spaceDowns, 1) << "the frame that delivers the press sees the key go down";
    f.run(30);
    EXPECT_EQ(hero().spaceDowns, 1) << "a held button does not repeat";
    EXPECT_TRUE(f.game().input().keyHeld(Key::Space));
    f.up("Pad/jump");
    f.run(1);
    EXPECT_FALSE(f.game().input().keyHeld(Key::Space));
    f.click("Pad/jump");
    f.run(1);
    EXPECT_EQ(hero().spaceDowns, 2) << "a tap is one more key-down";
    f.click("Pad/action");
    f.run(1);
    EXPECT_EQ(hero().eDowns, 1) << "one button may hold several keys";
    EXPECT_EQ(hero().yDowns, 1);
    EXPECT_EQ(hero().spaceDowns, 2);
}

TEST_F(HeldKeys, ArrowsAddToTheAxisWhileHeld) {
    struct Step {
        const char* action;  ///< "down PATH" or "up PATH"
        float axis;          ///< the axis the next frame reads
    };
    const Step steps[] = {
        {"down Pad/right", 1}, {"down Pad/left", 0},   // both held: they cancel, as keys do
        {"up Pad/right", -1},  {"down Pad/left", -1},  // a second finger: still −1
        {"up Pad/left", -1},   {"up Pad/left", 0},
        {"up Pad/left", 0},  // a release that nothing pressed lets nothing go
        {"down Pad/right", 1},
    };
    for (const Step& s : steps) {
        const std::string a = s.action;
        const std::string path = a.substr(a.find(' ') + 1);
        if (a.rfind("down", 0) == 0)
            f.down(path);
        else
            f.up(path);
        f.run(1);
        EXPECT_FLOAT_EQ(hero().axis, s.axis) << s.action;
    }
    // The keyboard's axis and a held arrow add up within −1 .. 1.
    f.axis(1);
    f.run(1);
    EXPECT_FLOAT_EQ(hero().axis, 1);
    f.axis(-1);
    f.run(1);
    EXPECT_FLOAT_EQ(hero().axis, 0);
}

TEST_F(HeldKeys, AHiddenButtonOrAnEndedSceneLetsGo) {
    f.down("Pad/right");
    f.down("Pad/jump");
    f.run(1);
    // Hidden while held: the finger lifted still ends the hold.
    f.obj("Pad").setActive(false);
    f.up("Pad/right");
    f.run(1);
    EXPECT_FLOAT_EQ(hero().axis, 0);
    // A hidden button takes no new press.
    f.down("Pad/right");
    f.run(1);
    EXPECT_FLOAT_EQ(hero().axis, 0);
    // The scene ends under a held button: its release can never come, the new scene
    // starts with nothing held.
    ASSERT_TRUE(f.game().input().keyHeld(Key::Space));
    f.load(kPad);
    f.run(1);
    EXPECT_FALSE(f.game().input().keyHeld(Key::Space));
    EXPECT_FLOAT_EQ(hero().axis, 0);
}

}  // namespace
}  // namespace tf
