// Pictures and sounds named by the data come only from the data folder: a name, a sheet's
// picture or a link that leads out of it, and a FIFO where a file should be, are one log
// line each and a placeholder (or silence), never a read outside or a hang.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/mixer_audio.h"
#include "app/sprite_atlas.h"
#include "host/audio.h"
#include "host/log.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

/// `data/` with a 2 × 2 picture assets/sprites/dot.png; the same picture and a sound lie
/// outside it, beside `data/`.
class AssetFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tf-assets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "data/assets/sprites/pics");
        fs::create_directories(root_ / "data/assets/sounds");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(s, (root_ / "data/assets/sprites/dot.png").c_str());
        IMG_SavePNG(s, (root_ / "outside.png").c_str());
        SDL_FreeSurface(s);
        fs::copy_file(root_ / "outside.png", root_ / "outside.wav");  // never read anyway
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    void fifo(const std::string& rel) { ASSERT_EQ(::mkfifo((root_ / rel).c_str(), 0600), 0); }
    void link(const std::string& target, const std::string& rel) {
        fs::create_symlink(target, root_ / rel);
    }
    std::string data() const { return (root_ / "data").string(); }

    fs::path root_;
};

TEST_F(AssetFiles, SpritesFromOutsideTheDataFolderArePlaceholders) {
    write("data/assets/sprites/far.json",
          R"({"image": "../../../outside.png", "frames": {"a": {"rect": [0, 0, 2, 2]}}})");
    write("data/assets/sprites/abs.json", R"({"image": ")" + (root_ / "outside.png").string() +
                                              R"(", "frames": {"a": {"rect": [0, 0, 2, 2]}}})");
    write("data/assets/sprites/piped.json",
          R"({"image": "pipe.png", "frames": {"a": {"rect": [0, 0, 2, 2]}}})");
    fifo("data/assets/sprites/pipe.png");
    link("../../../../outside.png", "data/assets/sprites/pics/far.png");
    link("../dot.png", "data/assets/sprites/pics/near.png");
    write("data/assets/sprites/binary.json", std::string("\x89PNG\r\n\x1a\n\0\0", 10));

    const struct {
        const char* name;
        const char* says;  ///< in its one log line; empty: the sprite is found
    } cases[] = {
        {"dot", ""},
        {"pics/near", ""},  // a link that stays inside
        {"../../../outside", "assets/sprites/../../../outside.png: leads outside the data folder"},
        {"pics/far", "assets/sprites/pics/far.png: leads outside the data folder"},
        {"far/a",
         "assets/sprites/far.json: image: assets/sprites/../../../outside.png: leads "
         "outside the data folder"},
        {"abs/a", "assets/sprites/abs.json: image: assets/sprites//"},
        {"piped/a", "assets/sprites/piped.json: image: assets/sprites/pipe.png: is a pipe (FIFO)"},
        {"pipe", "assets/sprites/pipe.png: is a pipe (FIFO), not a regular file"},
        {"binary/a", "assets/sprites/binary.json: line 1, column 1: bad JSON"},
    };
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(r);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        SpriteAtlas atlas(r, data(), log);
        const SpriteFrame* f = atlas.find(c.name);
        if (!*c.says) {
            EXPECT_TRUE(f);
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
            continue;
        }
        EXPECT_FALSE(f);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines()[0].find(c.says), std::string::npos) << log.lines()[0];
        for (unsigned char ch : log.lines()[0]) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << int(ch);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// A sheet's picture is read when one of its own frames is drawn: another sprite under the
// sheet's name (a whole picture of its folder) does not read it, nor report it broken.
TEST_F(AssetFiles, ASheetsPictureIsReadForItsOwnFramesOnly) {
    write("data/assets/sprites/pics.json",
          R"({"image": "broken.png", "frames": {"a": {"rect": [0, 0, 2, 2]}}})");
    write("data/assets/sprites/broken.png", "not a picture at all");
    fs::copy_file(root_ / "data/assets/sprites/dot.png", root_ / "data/assets/sprites/pics/b.png");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(r);
    {
        Log log;
        SpriteAtlas atlas(r, data(), log);
        EXPECT_TRUE(atlas.find("pics/b"));
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_FALSE(atlas.find("pics/a"));
        ASSERT_FALSE(log.lines().empty());
        const std::size_t lines = log.lines().size();  // then the placeholder's own line
        EXPECT_FALSE(atlas.find("pics/a"));
        EXPECT_EQ(log.lines().size(), lines) << "once";
        EXPECT_NE(log.lines()[0].find("assets/sprites/pics.json: image: "
                                      "assets/sprites/broken.png: not a picture"),
                  std::string::npos)
            << log.lines()[0];
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

TEST_F(AssetFiles, SoundsFromOutsideTheDataFolderStaySilent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    link("../../../outside.wav", "data/assets/sounds/far.wav");
    fifo("data/assets/sounds/pipe.ogg");
    const struct {
        const char* clip;
        const char* says;
    } cases[] = {
        {"../../../outside", "assets/sounds/../../../outside.ogg: leads outside the data folder"},
        {"far", "assets/sounds/far.wav: leads outside the data folder"},
        {"pipe", "assets/sounds/pipe.ogg: is a pipe (FIFO), not a regular file"},
    };
    Log log;
    MixerAudio audio(data(), log);
    if (!audio.open()) GTEST_SKIP() << "no dummy audio driver: " << log.lines().back();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        log.clear();
        AudioSource s;
        s.backend = &audio;
        s.playOneShot({c.clip}, 1);
        s.playOneShot({c.clip}, 1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.says), std::string::npos) << log.lines()[0];
    }
}

}  // namespace
}  // namespace tf
