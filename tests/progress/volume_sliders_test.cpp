// The volume buttons of the menu's settings panel and the level's pause panel, and the
// volumes they write laid over what the game plays.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "host/audio.h"
#include "host/scaled_audio.h"
#include "host/scene_loader.h"
#include "host/widgets.h"
#include "support/canvas_level.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::Fixture;

/// What each source last sounded at; a paused or stopped one is not sounding.
class FakeBackend : public AudioBackend {
public:
    // Replaces the volume on every start, so a test sees the level of the latest play or volume
    // change.
    void play(AudioSource& s, float v) override {
        sounding[&s] = true;
        volume[&s] = v;
    }
    // Only the flag changes; the last volume stays readable after a pause or a stop.
    void pause(AudioSource& s) override { sounding[&s] = false; }
    void stop(AudioSource& s) override { sounding[&s] = false; }
    // One-shot sounds are ignored, so an effect can't be mistaken for a source that keeps playing.
    void playOnce(AudioSource&, const ClipName&, float) override {}
    void setVolume(AudioSource& s, float v) override { volume[&s] = v; }
    void forget(AudioSource& s) override { sounding.erase(&s); }

    // Looking up a source that was never played adds it as false, which is the right answer for
    // silence.
    std::map<const AudioSource*, bool> sounding;
    std::map<const AudioSource*, float> volume;
};

/// A level in scene 5 holding only the canvas, started with the game's two switches.
void loadLevel(Fixture& f, int musicon) {
    // All four keys are written before the level is loaded, so it starts from known switches and
    // with both lives present.
    f.store().setInt("musicon", musicon);
    f.store().setInt("soundon", 1);
    f.store().setText("canbir", "var");
    f.store().setText("caniki", "var");
    testing::loadCanvasLevel(f);
    f.run(1);
}

// The path is relative to the panel, which lets the menu and the pause panel run the same cases.
struct Press {
    const char* button;  ///< under the panel
    int times;
};

struct SliderCase {
    const char* name;
    std::vector<Press> presses;
    int music, effects;  ///< stored afterwards
};

// One press moves a volume by 10, starting from 100. Three down give 70, five down and two up give
// 70 again, and twelve down would reach -20 but stop at 0.
const SliderCase kSliderCases[] = {
    {"nothing pressed shows the defaults", {}, 100, 100},
    {"three steps down", {{"MusicVolume/Quieter", 3}}, 70, 100},
    {"held at 0", {{"EffectsVolume/Quieter", 12}}, 100, 0},
    {"held at 100", {{"MusicVolume/Louder", 2}, {"EffectsVolume/Louder", 1}}, 100, 100},
    {"down and up", {{"EffectsVolume/Quieter", 5}, {"EffectsVolume/Louder", 2}}, 100, 70},
};

/// A volume key as the game reads it: absent is the default, 100.
int stored(Fixture& f, const char* key) {
    // A key may still be absent when its button was never pressed, so the default is filled in
    // here.
    return f.store().hasKey(key) ? f.store().getInt(key) : 100;
}

void expectShown(Fixture& f, const std::string& panel, int music, int effects) {
    EXPECT_EQ(f.obj(panel + "/MusicVolume/Text").text()->text,
              "Music " + std::to_string(music) + " %");
    EXPECT_EQ(f.obj(panel + "/EffectsVolume/Text").text()->text,
              "Effects " + std::to_string(effects) + " %");
}

// Each case starts with an empty store, so presses count from 100 and not from what the case
// before it left.
TEST(VolumeSliders, TheMenuButtonsWriteTheVolumesAndShowThem) {
    const std::string panel = "Menu/Panels/SettingsPanel";
    for (const SliderCase& c : kSliderCases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.loadScene("AnaMenu");
        f.run(2);
        for (const Press& p : c.presses) {
            // A frame runs after each click, so that repeated presses are handled one by one.
            for (int i = 0; i < p.times; ++i) {
                f.click(panel + "/" + p.button);
                f.run(1);
            }
        }
        EXPECT_EQ(f.store().getInt("musicon"), 1) << "the game's switch is not touched";
        EXPECT_EQ(stored(f, "settings.musicVolume"), c.music);
        EXPECT_EQ(stored(f, "settings.effectsVolume"), c.effects);
        expectShown(f, panel, c.music, c.effects);
    }
}

// The pause panel has to be opened with the stop button first; its buttons must then change the
// same two keys as the menu's.
TEST(VolumeSliders, ThePausePanelButtonsWriteTheSameKeys) {
    for (const SliderCase& c : kSliderCases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        loadLevel(f, 1);
        f.click("Canvas/StopButton");
        f.run(3);
        for (const Press& p : c.presses) {
            for (int i = 0; i < p.times; ++i) {
                f.click("Canvas/Buttons/" + std::string(p.button));
                f.run(1);
            }
        }
        EXPECT_EQ(stored(f, "settings.musicVolume"), c.music);
        EXPECT_EQ(stored(f, "settings.effectsVolume"), c.effects);
        expectShown(f, "Canvas/Buttons", c.music, c.effects);
    }
}

// The scale is laid on between the game and the output: the source keeps 0.7, and at scale 0.5 the
// output receives 0.35. With the switch at 0 nothing sounds, even at full scale.
TEST(VolumeSliders, TheLevelMusicPlaysAtTheSlidersVolumeAndTheSwitchStillSilencesIt) {
    struct Case {
        int musicon;
        float scale;
        bool sounding;
    };
    for (const Case c : {Case{1, 0.5f, true}, Case{1, 1, true}, Case{0, 1, false}}) {
        SCOPED_TRACE(c.musicon);
        FakeBackend fake;
        ScaledAudio scaled(fake);
        scaled.setScales(c.scale, 1);
        Fixture f;
        // Set before the level loads, so that the music's first play already passes through the
        // scaling.
        f.game().setAudioBackend(&scaled);
        loadLevel(f, c.musicon);
        f.run(5);
        const AudioSource* music = f.obj("Canvas/Buttons/Music").audio();
        EXPECT_EQ(fake.sounding[music], c.sounding);
        // The volume is compared only for a sounding source, because with the switch off there may
        // have been no play to record one.
        if (c.sounding) {
            EXPECT_FLOAT_EQ(fake.volume[music], 0.7f * c.scale);
        }
        EXPECT_FLOAT_EQ(music->volume(), 0.7f) << "the game's own volume stays";
        f.game().setAudioBackend(nullptr);
    }
}

}  // namespace
}  // namespace tf
