// The control state the keyboard-driven heroes read once per frame: held, pressed and
// released follow the key over frames, and a second read in the same frame (an operation
// called before the frame call) sees what the first one took.

#include <gtest/gtest.h>

#include "hero/hero_abilities.h"

namespace tf::testing {
namespace {

enum class Act { None, Press, Release, Tap };

struct FrameCase {
    Act before;  ///< what the keyboard does before the frame's input
    bool held, pressed, released;
};

TEST(HeroControls, HeldPressedAndReleasedOverFrames) {
    const FrameCase frames[] = {
        {Act::None, false, false, false}, {Act::Press, true, true, false},
        {Act::None, true, false, false},  {Act::Release, false, false, true},
        {Act::None, false, false, false}, {Act::Tap, false, true, false},
        {Act::Press, true, true, false},  {Act::Release, false, false, true},
    };
    Input in;
    HeroControls controls({Key::Space, Key::R, Key::E, Key::Y});
    long long frame = 0;
    for (const FrameCase& c : frames) {
        SCOPED_TRACE(frame);
        if (c.before == Act::Press || c.before == Act::Tap) in.pressKey(Key::Space);
        if (c.before == Act::Release || c.before == Act::Tap) in.releaseKey(Key::Space);
        in.beginFrame();
        controls.read(in, frame++);
        EXPECT_EQ(controls.jump.held, c.held);
        EXPECT_EQ(controls.jump.pressed, c.pressed);
        EXPECT_EQ(controls.jump.released, c.released);
        EXPECT_FALSE(controls.form.pressed || controls.fire.pressed || controls.howl.pressed);
    }
}

TEST(HeroControls, EachKeyFeedsItsOwnControl) {
    Input in;
    HeroControls controls({Key::Space, Key::R, Key::E, Key::T});
    in.pressKey(Key::T);
    in.pressKey(Key::Y);  // not this hero's howl key
    in.beginFrame();
    controls.read(in, 0);
    EXPECT_TRUE(controls.howl.pressed);
    EXPECT_FALSE(controls.jump.pressed || controls.form.pressed || controls.fire.pressed);
}

TEST(HeroControls, ASecondReadInTheSameFrameKeepsTheFirst) {
    Input in;
    HeroControls controls({Key::Space, Key::R, Key::E, Key::Y});
    in.pressKey(Key::E);
    in.beginFrame();
    controls.read(in, 7);
    in.releaseKey(Key::E);
    in.beginFrame();
    controls.read(in, 7);
    EXPECT_TRUE(controls.fire.pressed);
    EXPECT_TRUE(controls.fire.held);
    controls.read(in, 8);
    EXPECT_FALSE(controls.fire.pressed);
    EXPECT_TRUE(controls.fire.released);
}

}  // namespace
}  // namespace tf::testing
