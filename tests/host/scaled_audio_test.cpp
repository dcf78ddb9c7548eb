// The player's volumes over what the game plays: the backend underneath hears the game's
// volume times the music or the effects scale.

#include "host/scaled_audio.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tf {
namespace {

/// Remembers the last volume each source was given and every one-shot's volume.
class FakeBackend : public AudioBackend {
public:
    void play(AudioSource& s, float v) override {
        playing[&s] = true;
        volume[&s] = v;
        started[&s].push_back(v);
    }
    void pause(AudioSource& s) override { playing[&s] = false; }
    void stop(AudioSource& s) override { playing[&s] = false; }
    void playOnce(AudioSource&, const ClipName&, float v) override { once.push_back(v); }
    void setVolume(AudioSource& s, float v) override { volume[&s] = v; }
    void forget(AudioSource& s) override { playing.erase(&s); }

    std::map<const AudioSource*, bool> playing;
    std::map<const AudioSource*, float> volume;
    std::vector<float> once;
    /// The volume each play of a source started at.
    std::map<const AudioSource*, std::vector<float>> started;
};

struct Sources {
    FakeBackend fake;
    ScaledAudio scaled{fake};
    AudioSource music;
    AudioSource effect;
    Sources() {
        music.loop = true;
        music.backend = &scaled;
        effect.backend = &scaled;
        music.setVolume(0.8f);
        effect.setVolume(0.5f);
    }
};

TEST(ScaledAudio, MusicAndEffectsEachHearTheirOwnScale) {
    Sources t;
    t.scaled.setScales(0.7f, 0.3f);
    t.music.play();
    t.effect.play();
    EXPECT_FLOAT_EQ(t.fake.volume[&t.music], 0.8f * 0.7f);
    EXPECT_FLOAT_EQ(t.fake.volume[&t.effect], 0.5f * 0.3f);
    t.effect.playOneShot({"hit"}, 0.5f);
    ASSERT_EQ(t.fake.once.size(), 1u);
    EXPECT_FLOAT_EQ(t.fake.once[0], 0.5f * 0.5f * 0.3f);
    // The game's own fields stay as the game set them.
    EXPECT_FLOAT_EQ(t.music.volume(), 0.8f);
    EXPECT_FLOAT_EQ(t.effect.volume(), 0.5f);
}

TEST(ScaledAudio, AMovedSliderReachesWhatIsSounding) {
    Sources t;
    t.music.play();
    EXPECT_FLOAT_EQ(t.fake.volume[&t.music], 0.8f);
    t.scaled.setScales(0.5f, 1);
    EXPECT_FLOAT_EQ(t.fake.volume[&t.music], 0.4f);
    t.music.setVolume(0.6f);  // the game's own fade
    EXPECT_FLOAT_EQ(t.fake.volume[&t.music], 0.3f);
    t.scaled.setScales(0, 1);
    EXPECT_FLOAT_EQ(t.fake.volume[&t.music], 0);
    t.scaled.setScales(2, -1);  // held within 0..1
    EXPECT_FLOAT_EQ(t.scaled.musicScale(), 1);
    EXPECT_FLOAT_EQ(t.scaled.effectsScale(), 0);
}

TEST(ScaledAudio, ASourceTheGameStoppedStaysStoppedWhateverTheSlider) {
    Sources t;
    t.music.play();
    t.music.stop();  // the music switch turned off
    t.fake.volume.clear();
    t.scaled.setScales(0.2f, 0.2f);
    EXPECT_FALSE(t.fake.playing[&t.music]);
    EXPECT_EQ(t.fake.volume.count(&t.music), 0u) << "a stopped source is not touched";
}

TEST(ScaledAudio, ASourceStartsAtTheScaledVolumeFromItsFirstSample) {
    // Not at the game's own volume first and the scaled one a moment later: the mixer
    // would let that instant be heard.
    Sources t;
    t.scaled.setScales(0.5f, 0.2f);
    t.music.play();
    t.effect.play();
    t.music.pause();
    t.music.play();  // a resume starts at the scaled volume too
    EXPECT_EQ(t.fake.started[&t.music], (std::vector<float>{0.8f * 0.5f, 0.8f * 0.5f}));
    EXPECT_EQ(t.fake.started[&t.effect], std::vector<float>{0.5f * 0.2f});
}

}  // namespace
}  // namespace tf
