// The on-screen controls of the real level 2 show the hero's state at a glance: a mark
// on the present form's button, on the action button the picture of what a press does
// (fire, howl, end the howl), and the lives with an icon of their own, not the heart of
// the hero's hearts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "hero/anakarakterkontrol.h"
#include "host/widgets.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::Fixture;

class FormButtons : public ::testing::Test {
protected:
    void SetUp() override {
        f.loadScene("2");
        f.runSeconds(7);  // the camera flight, then the controls come up
        ASSERT_TRUE(f.obj("Controls").activeSelf());
    }
    anakarakterkontrol& hero() { return f.comp<anakarakterkontrol>("anakarakter"); }
    /// Which form buttons carry the mark, as "wizard", "crow", "wolf" or a list of them.
    std::string marked() {
        std::string out;
        for (const char* b : {"wizard", "crow", "wolf"})
            if (f.obj(std::string("Controls/") + b + "/Selected").activeSelf())
                out += (out.empty() ? "" : " ") + std::string(b);
        return out;
    }
    std::string actionPicture() { return f.obj("Controls/attack").image()->sprite.name; }

    Fixture f;
};

TEST_F(FormButtons, TheMarkAndTheActionPictureFollowTheHero) {
    struct Step {
        const char* tap;  ///< a control of the level
        int form;
        bool howling;
        const char* marked;
        bool actionShown;
        const char* action;
    };
    const Step steps[] = {
        {nullptr, 0, false, "wizard", true, "ui/attack"},
        {"wolf", 2, false, "wolf", true, "ui/howl"},
        {"attack", 2, true, "wolf", true, "ui/howl_end"},  // standing still: the howl
        {"crow", 2, true, "wolf", true, "ui/howl_end"},    // no change while howling
        {"attack", 2, false, "wolf", true, "ui/howl"},     // the howl ends
        {"crow", 1, false, "crow", false, nullptr},
        {"wizard", 0, false, "wizard", true, "ui/attack"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap ? s.tap : "at the start");
        if (s.tap) f.click(std::string("Controls/") + s.tap);
        f.runSeconds(0.5f);
        ASSERT_EQ(hero().forms.characterNo, s.form);
        ASSERT_EQ(hero().abilities.wolfhareketiptal, s.howling);
        EXPECT_EQ(marked(), s.marked);
        EXPECT_EQ(f.obj("Controls/attack").activeSelf(), s.actionShown);
        if (s.action) {
            EXPECT_EQ(actionPicture(), s.action);
        }
    }
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(LivesIcon, LivesAndHeartsHavePicturesOfTheirOwn) {
    Fixture f;
    f.loadScene("2");
    f.run(1);
    const std::string heart = f.obj("Controls/canyeri/h1").image()->sprite.name;
    const std::string lives = f.obj("Controls/livesIcon").image()->sprite.name;
    EXPECT_NE(lives, heart) << "the lives beside the pause button";
    f.loadScene("AnaMenu");
    f.run(1);
    EXPECT_EQ(f.obj("Menu/Lives/Heart").image()->sprite.name, lives) << "the menu's lives";
    // The picture is made by the art tool like every other.
    const auto index = nlohmann::json::parse(fileText(TF_DATA_DIR "/assets/index.json"));
    bool listed = false;
    for (const auto& s : index["sprites"]) listed = listed || s == lives;
    EXPECT_TRUE(listed) << lives;
}

}  // namespace
}  // namespace tf
