// The levels' looks: each level wears its theme's tiles, backdrop and far layers and
// plays its theme's loop, every picture a level names is on disk, and every loop loads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/sprite_atlas.h"
#include "host/log.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads one level's scene, with the number padded to two digits: 2 gives level02.json. Parsing
// runs without exceptions, so a file that is absent or malformed comes back as a discarded value;
// callers must test is_discarded() before they look inside.
json levelScene(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", index);
    std::ifstream in(fs::path(TF_DATA_DIR) / "scenes" / name);
    return json::parse(in, nullptr, false);
}

struct Seen {
    std::set<std::string> sprites;      // every sprite a level's objects name
    std::set<std::string> layers;       // the sprites drawn with a parallax below 1
    std::string music = "music/level";  // the level canvas template's own loop
};

// Collects what a scene shows and plays by walking its objects and their children to any depth.
// The lambda is held in a std::function because it has to call itself by name.
Seen look(const json& scene) {
    Seen seen;
    std::function<void(const json&)> walk = [&](const json& list) {
        for (const auto& o : list) {
            if (o.contains("sprite")) {
                const std::string name = o["sprite"].value("sprite", std::string());
                seen.sprites.insert(name);
                // An object without a parallax counts as 1, which moves with the level and is no
                // layer.
                if (o.value("parallax", 1.0) < 1) seen.layers.insert(name);
            }
            // A level changes its music through an override on its canvas. If the override names
            // no clip, the value already in seen.music stays.
            if (o.value("name", std::string()) == "Canvas" && o.contains("overrides"))
                seen.music = o["overrides"]["Buttons/Music"]["audio"].value("clip", seen.music);
            if (o.contains("children")) walk(o["children"]);
        }
    };
    walk(scene["objects"]);
    return seen;
}

struct Theme {
    const char* name;
    int first, last;  // its levels
    const char* ground;
    const char* platform;
    const char* backdrop;
    std::vector<const char*> layers;
    const char* music;
};

// The one table the tests here share. It is built on first use and returned by reference, so a
// theme has the same address on every call, which the comparison of themes below relies on.
const std::vector<Theme>& themes() {
    static const std::vector<Theme> all = {
        {"meadow", 2, 5, "props/ground", "props/stone", "props/sky", {"props/hill"}, "music/level"},
        {"forest",
         6,
         8,
         "themes/forest_ground",
         "themes/forest_platform",
         "themes/forest_sky",
         {"themes/forest_far", "themes/forest_near"},
         "music/forest"},
        {"cave",
         9,
         11,
         "themes/cave_ground",
         "themes/cave_platform",
         "themes/cave_wall",
         {"themes/cave_rocks", "themes/cave_stalactites"},
         "music/cave"},
        {"castle",
         12,
         15,
         "themes/castle_ground",
         "themes/castle_platform",
         "themes/castle_sky",
         {"themes/castle_stars", "themes/castle_moon", "themes/castle_towers"},
         "music/castle"},
    };
    return all;
}

// Checks both ways: a level must show its own ground, backdrop, layers and music, and must not
// show another theme's ground, platform or backdrop. Its own platform is not required, since the
// test only forbids foreign ones.
TEST(LevelThemes, EachLevelWearsItsThemesLookAndNoOther) {
    for (const Theme& t : themes())
        for (int i = t.first; i <= t.last; ++i) {
            const json s = levelScene(i);
            ASSERT_FALSE(s.is_discarded()) << "level " << i;
            const Seen seen = look(s);
            const std::string where = "level " + std::to_string(i) + " (" + t.name + ")";
            EXPECT_TRUE(seen.sprites.count(t.ground)) << where;
            EXPECT_TRUE(seen.sprites.count(t.backdrop)) << where;
            for (const char* layer : t.layers)
                EXPECT_TRUE(seen.layers.count(layer)) << where << ": " << layer;
            EXPECT_GE(seen.layers.size(), 1u) << where;
            EXPECT_EQ(seen.music, t.music) << where;
            for (const Theme& other : themes()) {
                // Compares addresses, not names, to leave out the level's own theme.
                if (&other == &t) continue;
                EXPECT_FALSE(seen.sprites.count(other.ground))
                    << where << " shows " << other.ground;
                EXPECT_FALSE(seen.sprites.count(other.platform))
                    << where << " shows " << other.platform;
                EXPECT_FALSE(seen.sprites.count(other.backdrop))
                    << where << " shows " << other.backdrop;
            }
        }
}

// A layer is never missing from the view, with or without reduce motion: with the camera
// at x the view shows the layer around parallax × x (reduce motion: (1 + parallax) / 2 × x),
// for x from the start to the finish, and some copy must lie in that window.
TEST(LevelThemes, EveryLayerShowsAllAlongTheLevel) {
    // 12 × 16 / 9 / 2 is about 10.67; rounding down makes the window a little narrower than the
    // real view, so the test errs on the strict side.
    constexpr float kHalfView = 10.6f;  // half the width of a 16:9 view 12 units high
    for (int i = 2; i <= 15; ++i) {
        const json s = levelScene(i);
        ASSERT_FALSE(s.is_discarded()) << "level " << i;
        float finish = 0;
        struct Copy {
            float x0, x1;
        };
        // Copies are grouped by picture and parallax together. The same picture at another
        // parallax slides at another speed and can't be counted on to fill a gap in this band.
        std::map<std::pair<std::string, float>, std::vector<Copy>> layers;
        for (const auto& o : s["objects"]) {
            // Stays 0 when no top-level object has the tag, which the assertion after the loop
            // catches; otherwise the walk below would cover a single point.
            if (o.value("tag", std::string()) == "finishplace")
                finish = o["position"][0].get<float>();
            const float p = o.value("parallax", 1.0f);
            if (p >= 1 || !o.contains("sprite")) continue;
            const std::string frame = o["sprite"]["sprite"];
            if (frame == "themes/castle_moon") continue;  // one moon in the sky, not a band
            // The layers' frames are 4 units wide at scale 1.
            const float half = 2 * std::abs(o["scale"][0].get<float>());
            const float x = o["position"][0].get<float>();
            layers[{frame, p}].push_back({x - half, x + half});
        }
        ASSERT_GT(finish, 0) << "level " << i;
        EXPECT_GE(layers.size(), 2u) << "level " << i;
        for (const auto& [key, copies] : layers)
            for (const bool calm : {false, true}) {
                // With parallax 0.5 and the finish at 100, the window's middle travels from 0 to
                // 50, but to 75 with reduce motion. A band long enough for the first may be too
                // short for the second.
                const float share = calm ? (1 + key.second) / 2 : key.second;
                for (float at = 0; at <= share * finish; at += 0.5f) {
                    bool shown = false;
                    // Touching the window is enough. At 20 it spans 9.4 to 30.6: a copy from 28 to
                    // 40 is seen, one from 31 to 43 is not.
                    for (const Copy& c : copies)
                        shown = shown || (c.x0 < at + kHalfView && at - kHalfView < c.x1);
                    EXPECT_TRUE(shown) << "level " << i << ": no " << key.first << " in view at "
                                       << at << (calm ? " with reduce motion" : "");
                    // One gap is reported once, not again at each half unit.
                    if (!shown) break;
                }
            }
    }
}

TEST(LevelThemes, EverySpriteALevelNamesIsOnDisk) {
    // A software renderer drawing to a small surface lets the atlas make textures without a window
    // or a display.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(r);
    {
        // The inner scope ends the atlas before its renderer is destroyed, because
        // SDL_DestroyRenderer frees the renderer's textures too. The surface goes last, as the
        // renderer draws to it.
        Log log;
        SpriteAtlas atlas(r, TF_DATA_DIR, log);
        for (int i = 2; i <= 15; ++i) {
            const json s = levelScene(i);
            ASSERT_FALSE(s.is_discarded()) << "level " << i;
            for (const std::string& name : look(s).sprites) {
                const SpriteFrame* f = atlas.find(name);
                EXPECT_TRUE(f && f->texture) << "level " << i << ": " << name;
            }
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

TEST(LevelThemes, EveryThemesLoopLoadsAndIsMoreThanSilence) {
    for (const Theme& t : themes()) {
        const fs::path file =
            fs::path(TF_DATA_DIR) / "assets/sounds" / (std::string(t.music) + ".wav");
        SDL_AudioSpec wav{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        ASSERT_TRUE(SDL_LoadWAV(file.c_str(), &wav, &buf, &len))
            << t.name << ": " << SDL_GetError();
        // Reading the bytes as 16-bit samples only makes sense for the format that is expected
        // below.
        const auto* samples = reinterpret_cast<const Sint16*>(buf);
        int loud = 0;
        // len counts bytes, two to a sample. A sample is loud above 1000 of a possible 32767,
        // about 3 percent of full scale.
        for (Uint32 k = 0; k < len / 2; ++k) loud += std::abs(samples[k]) > 1000;
        // Samples divided by the rate, which is the playing time for a single channel: 705600
        // bytes at 44100 Hz are 352800 samples, or 8 seconds, and just too short.
        const double seconds = static_cast<double>(len) / 2 / wav.freq;
        EXPECT_EQ(wav.format, AUDIO_S16LSB) << t.name;
        EXPECT_GT(seconds, 8) << t.name << ": a loop of a few bars";
        // More loud samples than the rate means over a second's worth of sound in total, not
        // necessarily in one stretch.
        EXPECT_GT(loud, wav.freq) << t.name << ": it plays something";
        SDL_FreeWAV(buf);
    }
}

}  // namespace
}  // namespace tf
