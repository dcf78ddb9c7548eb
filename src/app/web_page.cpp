#include "app/web_page.h"

#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>

#include "host/game.h"
#include "host/scene.h"

namespace tf::web {

namespace {

std::function<void(bool)>& hiddenHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

Game*& watched() {
    static Game* game = nullptr;
    return game;
}

bool& steady() {
    static bool on = false;
    return on;
}

}  // namespace

void followViewport(SDL_Window* window) {
    if (!window) return;
    const int w = EM_ASM_INT({ return window.innerWidth | 0; });
    const int h = EM_ASM_INT({ return window.innerHeight | 0; });
    if (w <= 0 || h <= 0) return;
    int cw = 0, ch = 0;
    SDL_GetWindowSize(window, &cw, &ch);
    if (cw != w || ch != h) SDL_SetWindowSize(window, w, h);
}

Insets safeArea(float pixelsPerCssPixel) {
    // One question to the page a frame: it answers [top, right, bottom, left] in CSS
    // pixels (env(safe-area-inset-*), measured again only after a resize or a turn).
    int css[4] = {0, 0, 0, 0};
    EM_ASM(
        {
            if (!Module.tfSafeArea) return;
            const a = Module.tfSafeArea();
            for (let i = 0; i < 4; i++) HEAP32[($0 >> 2) + i] = a[i] | 0;
        },
        css);
    auto scale = [pixelsPerCssPixel](int v) {
        return static_cast<int>(static_cast<float>(v) * pixelsPerCssPixel + 0.5f);
    };
    return {scale(css[0]), scale(css[1]), scale(css[2]), scale(css[3])};
}

void onPageHidden(std::function<void(bool hidden)> hidden) {
    hiddenHandler() = std::move(hidden);
}

void saveChanged() {
    EM_ASM({
        if (Module.tfSaveChanged) Module.tfSaveChanged();
    });
}

bool online() {
    return EM_ASM_INT({
               return Module.tfOnline ? (Module.tfOnline() ? 1 : 0) : (navigator.onLine ? 1 : 0);
           }) != 0;
}

bool steadyFrames() {
    return steady();
}

void watchGame(Game& game) {
    watched() = &game;
}

}  // namespace tf::web

/// Asked by the browser tests.
extern "C" EMSCRIPTEN_KEEPALIVE int tf_web_scene() {
    tf::Game* game = tf::web::watched();
    return game && game->scene() ? game->scene()->index() : -1;
}

extern "C" EMSCRIPTEN_KEEPALIVE int tf_web_scene_loads() {
    tf::Game* game = tf::web::watched();
    return game ? static_cast<int>(game->loads().size()) : 0;
}

/// Called by the browser tests around a recorded run.
extern "C" EMSCRIPTEN_KEEPALIVE void tf_web_steady_frames(int on) {
    tf::web::steady() = on != 0;
}

/// Called by the page on visibilitychange.
extern "C" EMSCRIPTEN_KEEPALIVE void tf_web_page_hidden(int hidden) {
    if (auto& h = tf::web::hiddenHandler(); h) h(hidden != 0);
}

#endif
