// The start of the game in a process, up to the main menu's first picture: the game and
// its store made, the menu loaded, then the desktop front end on SDL's offscreen picture
// (renderer, font, key map, the first frame's sprites and texts) drawing one frame and
// writing it as a PNG, as `threeforms --headless --screenshot FILE --at 0` does. What the
// whole program adds (loading its libraries, reading the options) is timed from outside:
// docs/performance.md. The PNG alone is timed as well, being the largest part.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/desktop.h"
#include "app/png_file.h"
#include "host/ad_service.h"
#include "host/clock.h"
#include "host/game.h"
#include "host/scene_loader.h"
#include "host/sqlite_store.h"

namespace {

std::string scratchFile(const char* name) {
    return "/tmp/tf-bench-" + std::to_string(::getpid()) + "-" + name;
}

// The whole start after the options: the game made, the menu loaded, its first picture
// drawn offscreen and written to `file`. False with `error` set when something fails.
bool menuPicture(const std::string& file, std::string& error) {
    tf::ScriptedAdService ads;
    tf::Services s;
    s.store = tf::SqliteStore::open(":memory:");
    s.clock = std::make_unique<tf::FakeClock>(*tf::parseDateTime("2026-12-23 10:00:00"));
    s.factory = std::make_unique<tf::SceneLoader>(TF_DATA_DIR);
    s.dataDir = TF_DATA_DIR;
    s.ads = &ads;
    tf::Game game(std::move(s));
    if (!game.manifest().loadFromData(TF_DATA_DIR, error) ||
        !game.loadNow(*game.manifest().byName("AnaMenu"), error))
        return false;
    tf::DesktopOptions o;
    o.offscreen = true;
    o.dataDir = TF_DATA_DIR;
    o.screenshotFile = file;
    if (tf::runDesktop(game, o) == 0) return true;
    error = "no picture written";
    return false;
}

void BM_MenuFirstPicture(benchmark::State& state) {
    const std::string shot = scratchFile("menu.png");
    std::string error;
    for (auto _ : state) {
        if (!menuPicture(shot, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::remove(shot.c_str());
}
BENCHMARK(BM_MenuFirstPicture)->Unit(benchmark::kMillisecond);

void BM_MenuPicturePng(benchmark::State& state) {
    // The menu's first picture, written again and again.
    const std::string shot = scratchFile("menu.png");
    std::string bytes, error;
    if (menuPicture(shot, error)) {
        if (std::FILE* f = std::fopen(shot.c_str(), "rb")) {
            char buf[65536];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
            std::fclose(f);
        }
    }
    SDL_Surface* picture = bytes.empty() ? nullptr : tf::readPng(bytes, error);
    if (!picture) {
        state.SkipWithError(("the menu's picture: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        if (!tf::writePng(shot, *picture, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    SDL_FreeSurface(picture);
    std::remove(shot.c_str());
}
BENCHMARK(BM_MenuPicturePng)->Unit(benchmark::kMillisecond);

}  // namespace
