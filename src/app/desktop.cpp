#include "app/desktop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "app/desktop_input.h"
#include "app/focus_pause.h"
#include "app/key_map.h"
#include "app/mixer_audio.h"
#include "app/scene_drawer.h"
#include "app/screenshot.h"
#include "app/viewport.h"
#include "host/animator_controller.h"
#include "host/game.h"
#include "host/scene.h"

namespace tf {

namespace {

KeyMap loadKeyMap(const std::string& file, Log& log) {
    KeyMap map;
    std::ifstream in(file);
    if (!in) return map;  // the built-in defaults
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!map.parse(text.str(), error))
        log.write("keys: " + file + ": " + error + "; using the default keys");
    return map;
}

bool overlayShown(const DesktopOptions& o) {
    for (const DesktopOverlay* d : o.overlays)
        if (d->visible()) return true;
    return false;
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
        IMG_Quit();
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
            // The art is pixel art: nearest-pixel scaling keeps it crisp.
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
            const Uint32 flags =
                SDL_WINDOW_RESIZABLE | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            window = SDL_CreateWindow("Three Forms", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      w, h, flags);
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
        IMG_Init(IMG_INIT_PNG);
        return true;
    }
};

}  // namespace

int runDesktop(Game& game, const DesktopOptions& options) {
    const std::string data = options.dataDir.empty() ? std::string(TF_DATA_DIR) : options.dataDir;
    game.animators().setFolder(data + "/assets/animators");
    const bool shoot = !options.screenshotFile.empty();

    Output out;
    if (!out.open(options, game.log())) return 1;
    int status = 0;
    {
        SceneDrawer drawer(out.renderer, data + "/assets/sprites", game.log());
        MixerAudio audio(data + "/assets/sounds", game.log());
        // Screenshots are silent: a reviewer's run should not need a sound card.
        if (!options.offscreen && !shoot && !game.audio() && audio.open())
            game.setAudioBackend(&audio);
        DesktopInput input(game, loadKeyMap(data + "/assets/keymap.json", game.log()));

        Viewport vp;
        bool drawn = false;
        game.render = [&](Scene& s) {
            drawer.draw(s, vp);
            drawn = true;
        };

        bool running = true;
        FocusPause focus;
        Uint64 last = SDL_GetPerformanceCounter();
        const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
        SDL_RendererInfo info{};
        const bool paceByHand = out.window && (SDL_GetRendererInfo(out.renderer, &info) != 0 ||
                                               !(info.flags & SDL_RENDERER_PRESENTVSYNC));
        while (running) {
            int ow = 0, oh = 0, ww = 0, wh = 0;
            SDL_GetRendererOutputSize(out.renderer, &ow, &oh);
            ww = ow;
            wh = oh;
            if (out.window) SDL_GetWindowSize(out.window, &ww, &wh);
            vp = Viewport::fit(ow, oh);

            SDL_Event e;
            while (out.window && SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) running = false;
                if (e.type == SDL_WINDOWEVENT) {
                    if (focus.windowEvent(e.window.event, game) && focus.paused())
                        input.releaseAll();
                    continue;
                }
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    const bool full =
                        SDL_GetWindowFlags(out.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(out.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
                    for (auto it = options.overlays.rbegin();
                         it != options.overlays.rend() && !taken; ++it)
                        taken = (*it)->visible() && (*it)->pointerDown(px, py, ow, oh);
                    if (taken) continue;
                }
                // While an overlay shows, the game under it gets no new presses; releases
                // still arrive so nothing stays held.
                const bool press = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN ||
                                   e.type == SDL_KEYDOWN || e.type == SDL_CONTROLLERBUTTONDOWN;
                if (press && overlayShown(options)) continue;
                input.handle(e, vp, ww, wh);
            }
            if (!running) break;

            float dt = 1.0f / 60;
            const Uint64 now = SDL_GetPerformanceCounter();
            if (!options.offscreen)
                dt = static_cast<float>(static_cast<double>(now - last) / ticks);
            last = now;

            input.beforeFrame();
            drawn = false;
            game.frame(dt);
            if (!game.scene()) {
                SDL_SetRenderDrawColor(out.renderer, 0, 0, 0, 255);
                SDL_RenderClear(out.renderer);
                drawn = true;
            }
            for (DesktopOverlay* o : options.overlays) o->update(dt);
            if (drawn) {
                for (DesktopOverlay* o : options.overlays)
                    if (o->visible()) o->draw(out.renderer, ow, oh);
                drawer.endFrame();
            }
            if (shoot && drawn && game.time().realTime + 1e-6 >= options.screenshotAt) {
                std::string error;
                if (!saveScreenshot(out.renderer, options.screenshotFile, error)) {
                    game.log().write("screenshot: " + error);
                    status = 1;
                }
                running = false;
            } else if (options.offscreen && !shoot) {
                running = false;  // nothing to look at without a window
            }
            if (out.window && drawn) SDL_RenderPresent(out.renderer);
            if (out.window &&
                (paceByHand || (SDL_GetWindowFlags(out.window) & SDL_WINDOW_MINIMIZED))) {
                // Without vertical sync (or while nothing is shown) hold to about 60 frames a
                // second.
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticks;
                if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
            }
            if (game.quitRequested()) running = false;
        }
        game.render = nullptr;
        if (game.audio() == &audio) game.setAudioBackend(nullptr);
    }
    return status;
}

}  // namespace tf
