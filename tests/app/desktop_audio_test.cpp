// The SDL_mixer backend on SDL's dummy audio driver: sources keep their channel while
// paused, stop frees it, one-shots belong to nobody, missing clips stay silent.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/mixer_audio.h"
#include "host/audio.h"
#include "host/log.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// One second of 16-bit mono silence.
void writeWav(const fs::path& file) {
    const std::uint32_t rate = 22050, bytes = rate * 2;
    std::ofstream o(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    o.write("RIFF", 4);
    u32(36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    o.write("data", 4);
    u32(bytes);
    const std::string zeros(bytes, '\0');
    o.write(zeros.data(), bytes);
}

struct Sounds {
    Sounds() {
        root = fs::temp_directory_path() / ("tf_sounds_" + std::to_string(::getpid()));
        fs::create_directories(root / "assets/sounds/music");
        writeWav(root / "assets/sounds/music/menu.wav");
        writeWav(root / "assets/sounds/jump.wav");
    }
    ~Sounds() { fs::remove_all(root); }
    fs::path root;
};

TEST(DesktopAudio, PlayPauseResumeStopAndOneShots) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Sounds files;
    Log log;
    MixerAudio audio(files.root.string(), log);
    if (!audio.open()) GTEST_SKIP() << "no dummy audio driver: " << log.lines().back();

    AudioSource music;
    music.clip.name = "music/menu";
    music.loop = true;
    music.backend = &audio;
    music.play();
    const int ch = audio.channelOf(music);
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(Mix_Playing(ch));
    music.pause();
    EXPECT_TRUE(Mix_Paused(ch));
    music.play();  // resumes on the same channel instead of starting over
    EXPECT_EQ(audio.channelOf(music), ch);
    EXPECT_FALSE(Mix_Paused(ch));
    music.setVolume(0.5f);
    EXPECT_EQ(Mix_Volume(ch, -1), MIX_MAX_VOLUME / 2);

    AudioSource hero;
    hero.backend = &audio;
    hero.playOneShot({"jump"}, 1);
    music.stop();
    EXPECT_EQ(audio.channelOf(music), -1);
    EXPECT_FALSE(Mix_Playing(ch));
    EXPECT_GE(Mix_Playing(-1), 1) << "the one-shot goes on";

    // Missing clips: silent, one line however often they are asked for.
    hero.playOneShot({"sfx/none"}, 1);
    hero.clip.name = "sfx/none";
    hero.play();
    int lines = 0;
    for (const auto& l : log.lines()) lines += l.find("\"sfx/none\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(audio.channelOf(hero), -1);

    music.play();
    audio.forget(music);  // its object went away
    EXPECT_EQ(audio.channelOf(music), -1);
}

}  // namespace
}  // namespace tf
