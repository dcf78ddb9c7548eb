#include "app/desktop.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/desktop_input.h"
#include "app/draw_list.h"
#include "app/focus_pause.h"
#include "app/frame_pacer.h"
#include "app/game_speed.h"
#include "app/ghost_race.h"
#include "app/key_map.h"
#include "app/mixer_audio.h"
#include "app/scene_drawer.h"
#include "app/screenshot.h"
#include "app/steady_frames.h"
#include "app/viewport.h"
#include "app/web_page.h"
#include "host/animator_library.h"
#include "host/data_folder.h"
#include "host/game.h"
#include "host/object.h"
#include "host/scaled_audio.h"
#include "host/scene.h"
#include "host/sprite.h"
#include "progress/Settings.h"
#include "progress/run_store.h"
#include "progress/text_keys.h"

namespace tf {

namespace {

KeyMap loadKeyMap(const std::string& dataDir, Log& log) {
    KeyMap map;
    std::string text, error;
    const FileRead read =
        readDataFile(dataDir, "assets", "keymap.json", kDataFileLimit, text, error);
    if (read == FileRead::Missing) return map;  // the built-in defaults
    if (read != FileRead::Ok)
        log.write("keys: " + error + "; using the default keys");
    else if (!map.parse(text, error))
        log.write("keys: assets/keymap.json: " + error + "; using the default keys");
    return map;
}

bool overlayShown(const DesktopOptions& o) {
    for (const DesktopOverlay* d : o.overlays)
        if (d->visible()) return true;
    return false;
}

#ifndef __EMSCRIPTEN__
// True when `names` (SDL_VIDEODRIVER: one name or several, comma-separated) holds `driver`.
bool named(const char* names, const char* driver) {
    if (!names || !driver) return false;
    const std::string list = names, want = driver;
    std::size_t from = 0;
    while (from <= list.size()) {
        const std::size_t to = std::min(list.find(',', from), list.size());
        if (SDL_strcasecmp(list.substr(from, to - from).c_str(), want.c_str()) == 0) return true;
        from = to + 1;
    }
    return false;
}

// SDL's video drivers that draw into memory only: SDL falls back to them when no display
// answers, and the game would then run with nobody able to see it.
bool showsNothing(const char* driver) {
    return driver && (SDL_strcasecmp(driver, "offscreen") == 0 ||
                      SDL_strcasecmp(driver, "dummy") == 0 || SDL_strcasecmp(driver, "evdev") == 0);
}
#endif  // the page always has its canvas

// The battery saver slows the levels; the main menu (scene 0) keeps the full rate, and
// costs nothing at rest anyway.
int frameRate(Game& game, const progress::Settings& settings) {
    const Scene* s = game.scene();
    return s && s->index() != 0 && settings.batterySaver() ? 30 : 60;
}

// The window, or a picture in memory when there is no display.
struct Output {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    bool sdlStarted = false;

    ~Output() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_Quit();
    }

    bool open(const DesktopOptions& o, Log& log) {
        const int w = o.width > 0 ? o.width : 1280, h = o.height > 0 ? o.height : 720;
        if (o.offscreen) {
            // A software renderer drawing into memory needs no video driver at all.
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        } else {
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
                log.write(std::string("desktop: cannot start SDL: ") + SDL_GetError());
                return false;
            }
            sdlStarted = true;
#ifndef __EMSCRIPTEN__
            // Asked for by name (tests, screenshots) the offscreen driver is fine; fallen
            // back to, it means there is no display to show the game on.
            const char* driver = SDL_GetCurrentVideoDriver();
            if (showsNothing(driver) && !named(SDL_getenv("SDL_VIDEODRIVER"), driver)) {
                const char* display = SDL_getenv("DISPLAY");
                log.write(display && *display
                              ? std::string("cannot open a window on display ") + display
                              : std::string("cannot open a window: DISPLAY is not set"));
                return false;
            }
#endif
            // The art is pixel art: nearest-pixel scaling keeps it crisp.
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
            Uint32 flags =
                SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            int ww = w, wh = h;
#ifdef __EMSCRIPTEN__
            // The canvas fills the page at the screen's own pixel density (a phone has
            // two or three pixels per CSS pixel); followViewport keeps it so.
            flags |= SDL_WINDOW_ALLOW_HIGHDPI;
            ww = EM_ASM_INT({ return window.innerWidth | 0; });
            wh = EM_ASM_INT({ return window.innerHeight | 0; });
            if (ww <= 0 || wh <= 0) ww = w, wh = h;
#endif
            window = SDL_CreateWindow("Three Forms", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      ww, wh, flags);
            if (window) {
                renderer = SDL_CreateRenderer(window, -1,
                                              SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
                if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
            }
        }
        if (!renderer) {
            log.write(std::string("desktop: cannot open a window: ") + SDL_GetError());
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }
};

// Everything one frame of the window needs, so that the desktop can call `frame` in a
// loop and the browser once per repaint.
class DesktopLoop {
public:
    DesktopLoop(Game& game, const DesktopOptions& options, Output& out, const std::string& data)
        : game_(game),
          options_(options),
          out_(out),
          shoot_(!options.screenshotFile.empty()),
          drawer_(out.renderer, data, game.log()),
          audio_(data, game.log()),
          scaled_(audio_),
          settings_(game.store(), game.log(), "settings"),
          input_(game, loadKeyMap(data, game.log())),
          ghosts_(data) {
        // Screenshots are silent: a reviewer's run should not need a sound card.
        if (!options.offscreen && !shoot_ && !game.audio() && audio_.open())
            game.setAudioBackend(&scaled_);
        game.render = [this](Scene& s) {
            // The ghost races in its own level only: in the frame that loads another scene
            // it is not shown.
            GhostRace* ghost = ghosts_.ghost(game_);
            drawer_.setGhost(ghost ? ghost->hero() : nullptr);
            // Only what the frame would show is noted here; whether it is drawn at all is
            // decided once the frame is over.
            if (!vp_.portrait) drawer_.collect(s, vp_, next_);
            followShape(s);
            collected_ = true;
        };
        last_ = SDL_GetPerformanceCounter();
        ticks_ = static_cast<double>(SDL_GetPerformanceFrequency());
        SDL_RendererInfo info{};
        vsync_ = out.window && SDL_GetRendererInfo(out.renderer, &info) == 0 &&
                 (info.flags & SDL_RENDERER_PRESENTVSYNC);
    }
    ~DesktopLoop() {
        game_.render = nullptr;
        if (game_.audio() == &scaled_) game_.setAudioBackend(nullptr);
    }
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    int status() const { return status_; }

    /// The page holding the game was hidden or shown again (browser build): the game
    /// pauses and falls silent as a phone app sent to the background does.
    void pageHidden(bool hidden) {
        if (hidden == pageHidden_) return;
        pageHidden_ = hidden;
        if (focus_.windowEvent(hidden ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED,
                               game_) &&
            focus_.paused())
            input_.releaseAll();
        audio_.setSilenced(hidden);
        redraw_ = true;
    }

    /// Runs one frame: events, the game's frame, drawing when the picture changed. False
    /// once the program ends.
    bool frame() {
#ifdef __EMSCRIPTEN__
        web::followViewport(out_.window);
#endif
        const Uint64 now = SDL_GetPerformanceCounter();
        pacer_.frameStarted(seconds(now));
        int ow = 0, oh = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(out_.renderer, &ow, &oh);
        ww = ow;
        wh = oh;
        if (out_.window) SDL_GetWindowSize(out_.window, &ww, &wh);
        vp_ = Viewport::fit(ow, oh, safeArea(ow, ww));
        // Turned to portrait, the game is not shown: it pauses as when sent away.
        if (focus_.portrait(vp_.portrait, game_) && focus_.paused()) input_.releaseAll();

        bool running = true;
        SDL_Event e;
        while (out_.window && SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            // The picture may be gone from the screen (uncovered, resized, a lost
            // device): the next frame is drawn whatever it shows.
            if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET ||
                e.type == SDL_RENDER_DEVICE_RESET)
                redraw_ = true;
            if (e.type == SDL_WINDOWEVENT) {
                if (focus_.windowEvent(e.window.event, game_) && focus_.paused())
                    input_.releaseAll();
                continue;
            }
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                const bool full = SDL_GetWindowFlags(out_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(out_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                continue;
            }
            // An overlay on top (the advert stand-in) takes a press before the game.
            if ((e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) ||
                e.type == SDL_FINGERDOWN) {
                const int x = e.type == SDL_FINGERDOWN
                                  ? static_cast<int>(e.tfinger.x * static_cast<float>(ww))
                                  : e.button.x;
                const int y = e.type == SDL_FINGERDOWN
                                  ? static_cast<int>(e.tfinger.y * static_cast<float>(wh))
                                  : e.button.y;
                // Overlays draw in output pixels; on a high-density screen those
                // differ from the window coordinates events come in.
                const int px = ww > 0 ? x * ow / ww : x;
                const int py = wh > 0 ? y * oh / wh : y;
                bool taken = false;
                for (auto it = options_.overlays.rbegin(); it != options_.overlays.rend() && !taken;
                     ++it)
                    taken = (*it)->visible() && (*it)->pointerDown(px, py, ow, oh);
                if (taken) continue;
            }
            // While an overlay or the portrait notice shows, the game under it gets no new
            // presses; releases still arrive so nothing stays held.
            const bool press = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN ||
                               e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN;
            if (press && (overlayShown(options_) || vp_.portrait)) continue;
            input_.handle(e, vp_, ww, wh, ow, oh);
        }
        if (!running) return false;

        float dt = 1.0f / 60;
        bool measured = !options_.offscreen;
#ifdef __EMSCRIPTEN__
        if (web::steadyFrames()) measured = false;
#endif
        if (measured) dt = steady_.next(static_cast<double>(now - last_) / ticks_);
        last_ = now;

        input_.beforeFrame();
        collected_ = false;
        if (Scene* s = game_.scene()) followShape(*s);
        // The player's volumes as the store holds them now (a settings page may have
        // moved them in the last frame).
        scaled_.setScales(static_cast<float>(settings_.musicVolume()) / 100,
                          static_cast<float>(settings_.effectsVolume()) / 100);
        // The comfort settings the same way: the comfort page may have switched one.
        drawer_.setComfort({settings_.largerText(), settings_.shapes(), settings_.reduceMotion()});
        applyGameSpeed(game_, settings_);
        // On a screen faster than 60 a second some repaints have no game frame.
        if (dt > 0) {
            game_.frame(dt);
            ghosts_.afterFrame(game_);
        }
        if (!game_.scene()) {
            next_.clear();  // nothing but black
            next_.clip = {0, 0, ow, oh};
            collected_ = true;
        }
        if (collected_ && vp_.portrait) {
            const TextTable& words = game_.texts();
            drawer_.collectPortraitNotice(ow, oh, words.format(progress::text::kTurnPhone),
                                          words.format(progress::text::kLandscape), next_);
        }
        for (DesktopOverlay* o : options_.overlays) o->update(dt);
        const bool overlay = overlayShown(options_);
        // Drawn only when something would look different from what the screen shows. An
        // overlay draws over the list, so while one shows (and once after) it is drawn.
        const bool draw = collected_ && (redraw_ || overlay || overlayWas_ || shoot_ ||
                                         options_.offscreen || !next_.looksLike(shown_));
        overlayWas_ = overlay;
        if (draw) {
            drawer_.render(next_);
            for (DesktopOverlay* o : options_.overlays)
                if (o->visible()) o->draw(out_.renderer, ow, oh);
            drawer_.endFrame();
            std::swap(next_, shown_);
            redraw_ = false;
        }
        if (shoot_ && draw && game_.time().realTime + 1e-6 >= options_.screenshotAt) {
            std::string error;
            if (!saveScreenshot(out_.renderer, options_.screenshotFile, error, out_.surface)) {
                game_.log().write("screenshot: " + error);
                status_ = 1;
            }
            running = false;
        } else if (options_.offscreen && !shoot_) {
            running = false;  // nothing to look at without a window
        }
        if (out_.window && draw) SDL_RenderPresent(out_.renderer);
        pace(draw);
        if (game_.quitRequested()) running = false;
        return running;
    }

private:
    double seconds(Uint64 counter) const {
        return static_cast<double>(counter) / ticks_;
    }

    // The world's view is as wide as the picture: the camera's shape follows it, so that
    // what counts as on screen (the became-visible calls) is what the player sees.
    void followShape(Scene& s) {
        if (Object* c = s.mainCamera()) c->camera()->aspect = vp_.shape();
    }

    // Waits for the next frame. A presented frame with vertical sync at the full rate has
    // waited for the screen already; anything else (no sync, a frame not drawn, the battery
    // saver's 30 frames a second, a minimised window) sleeps until the pacer's due time, so
    // an idle game sleeps instead of spinning.
    void pace(bool presented) {
        const int rate = frameRate(game_, settings_);
#ifdef __EMSCRIPTEN__
        // The browser calls once per repaint; every second repaint gives 30 a second.
        if (rate != pacer_.rate())
            emscripten_set_main_loop_timing(EM_TIMING_RAF, rate < 60 ? 2 : 1);
        pacer_.setRate(rate);
        (void)presented;
#else
        pacer_.setRate(rate);
        if (!out_.window) return;  // offscreen pictures are made as fast as they can be
        const bool minimised = SDL_GetWindowFlags(out_.window) & SDL_WINDOW_MINIMIZED;
        if (presented && vsync_ && rate == 60 && !minimised) return;
        const double wait = pacer_.waitAt(seconds(SDL_GetPerformanceCounter()));
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
#endif
    }

    // The parts of the output that a notch or a rounded corner may hide, in output
    // pixels; only the browser build knows them (from the page's safe-area insets).
    static Insets safeArea(int outputW, int windowW) {
#ifdef __EMSCRIPTEN__
        return web::safeArea(windowW > 0 ? static_cast<float>(outputW) / windowW : 1.0f);
#else
        (void)outputW;
        (void)windowW;
        return {};
#endif
    }

    Game& game_;
    const DesktopOptions& options_;
    Output& out_;
    const bool shoot_;
    SceneDrawer drawer_;
    MixerAudio audio_;
    ScaledAudio scaled_;  ///< the player's volumes over `audio_`
    progress::Settings settings_;
    DesktopInput input_;
    FocusPause focus_;
    FramePacer pacer_;
    Viewport vp_;
    DrawList next_;   ///< what this frame would show
    DrawList shown_;  ///< what the screen shows
    bool collected_ = false;
    bool redraw_ = true;  ///< the screen's picture cannot be trusted: draw the next frame
    bool overlayWas_ = false;
    bool vsync_ = false;
    bool pageHidden_ = false;
    Uint64 last_ = 0;
    double ticks_ = 1;
    SteadyFrames steady_;
    GhostLane ghosts_;
    int status_ = 0;
};

}  // namespace

int runDesktop(Game& game, const DesktopOptions& options) {
    const std::string data = options.dataDir.empty() ? std::string(TF_DATA_DIR) : options.dataDir;
    game.animators().setDataFolder(data);

#ifdef __EMSCRIPTEN__
    // The page keeps the window for as long as it lives.
    Output& out = *new Output;
#else
    Output out;
#endif
    if (!out.open(options, game.log())) return 1;
#ifdef __EMSCRIPTEN__
    if (out.window) {
        // The browser owns the loop: it calls one frame per repaint, and the page tells
        // when it is hidden. Both live as long as the page; main() never returns here.
        static DesktopLoop* loop = nullptr;
        loop = new DesktopLoop(game, options, out, data);
        web::watchGame(game);
        web::onPageHidden([](bool hidden) { loop->pageHidden(hidden); });
        emscripten_set_main_loop_arg(
            [](void* l) {
                if (!static_cast<DesktopLoop*>(l)->frame()) emscripten_cancel_main_loop();
            },
            loop, 0, 1);
        return 0;  // not reached
    }
#endif
    DesktopLoop loop(game, options, out, data);
    while (loop.frame()) {
    }
    return loop.status();
}

}  // namespace tf
