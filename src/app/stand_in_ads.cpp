/*
 * Plays a pretend advert by moving between loading, ready and playing, then back to loading.
 * update() counts the load time down and the film's time up, show() starts a film only when one is
 * ready, and both the skip button and the natural finish leave through end(). State is changed
 * before listeners are told of it, so one that calls back into the service sees the new state.
 */
#include "app/stand_in_ads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace tf {

StandInAds::StandInAds(AdSettings settings) : AdService(std::move(settings)) {}

void StandInAds::initialize(const std::string& gameId, bool testMode) {
    // There is no server to register with: the identifier only has to be resolved, and it
    // is never shown or logged.
    (void)effectiveGameId(gameId);
    (void)testMode;
    // A second call leaves a running countdown or film alone.
    if (initialized_) return;
    initialized_ = true;
    loadLeft_ = loadSeconds;
}

bool StandInAds::isReady(const std::string& p) const {
    return isReady() && p == placement;
}

void StandInAds::show(const std::string& p) {
    if (!isReady(p)) {
        // A refused show still ends in a finished call, so a caller waiting for the result is not
        // left hanging.
        notifyError("placement " + p + " is not ready");
        notifyFinished(p, AdResult::Failed);
        return;
    }
    playing_ = true;
    played_ = 0;
    showing_ = p;
    notifyStarted(p);
}

void StandInAds::end(AdResult result) {
    playing_ = false;
    loadLeft_ = loadSeconds;  // the next video takes a moment to load
    // A copy, because a listener may start another show, which assigns `showing_` while the name
    // is still in use.
    const std::string p = showing_;
    notifyFinished(p, result);
}

void StandInAds::update(float realDt) {
    // A negative step counts as zero, so neither clock can run backwards.
    const float dt = std::max(0.0f, realDt);
    if (playing_) {
        played_ += dt;
        if (played_ >= videoSeconds) end(AdResult::Finished);
        return;
    }
    // Leaving once the countdown has run out keeps notifyReady to one call per load. With 1.5
    // seconds and steps of 0.5, the third update makes it.
    if (!initialized_ || loadLeft_ <= 0) return;
    loadLeft_ -= dt;
    if (loadLeft_ <= 0) notifyReady(placement);
}

StandInAds::Rect StandInAds::skipButton(int width, int height) {
    // An eighth of the shorter side, but at least 48 pixels. A 1280 × 720 window gives size 90 and
    // margin 30, so the button starts at (1160, 30). Drawing and hit testing both use this, which
    // keeps them in step.
    const int size = std::max(48, std::min(width, height) / 8);
    const int margin = size / 3;
    return {width - size - margin, margin, size, size};
}

bool StandInAds::pointerDown(int x, int y, int width, int height) {
    if (!playing_) return false;
    const Rect b = skipButton(width, height);
    if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) end(AdResult::Skipped);
    return true;  // the video covers the game: nothing reaches it meanwhile
}

void StandInAds::draw(SDL_Renderer* r, int width, int height) {
    if (!playing_) return;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 10, 12, 24, 255);
    SDL_Rect all{0, 0, width, height};
    SDL_RenderFillRect(r, &all);

    // The "film": three coloured discs circling the middle, so it visibly plays.
    const float t = played_;
    const int cx = width / 2;
    const int cy = height / 2;
    const int orbit = std::min(width, height) / 4;
    const int radius = std::max(8, std::min(width, height) / 12);
    const Uint8 colours[3][3] = {{230, 90, 60}, {80, 200, 120}, {90, 140, 240}};
    for (int k = 0; k < 3; ++k) {
        // 2.0944 radians is a third of a turn, which spaces the discs evenly.
        const float a = t * 1.7f + static_cast<float>(k) * 2.0944f;
        const int px = cx + static_cast<int>(std::cos(a) * static_cast<float>(orbit));
        const int py = cy + static_cast<int>(std::sin(a) * static_cast<float>(orbit));
        SDL_SetRenderDrawColor(r, colours[k][0], colours[k][1], colours[k][2], 255);
        // Each disc is filled with horizontal lines; `dx` is half the chord at height `dy`,
        // falling to 0 at top and bottom.
        for (int dy = -radius; dy <= radius; ++dy) {
            const int dx =
                static_cast<int>(std::sqrt(static_cast<float>(radius * radius - dy * dy)));
            SDL_RenderDrawLine(r, px - dx, py + dy, px + dx, py + dy);
        }
    }

    // Progress along the bottom edge.
    const int barH = std::max(6, height / 60);
    // The floor of 0.01 prevents a division by zero when the film's length is set to 0.
    const float done = std::clamp(played_ / std::max(0.01f, videoSeconds), 0.0f, 1.0f);
    SDL_SetRenderDrawColor(r, 60, 60, 70, 255);
    SDL_Rect track{0, height - barH, width, barH};
    SDL_RenderFillRect(r, &track);
    SDL_SetRenderDrawColor(r, 240, 200, 60, 255);
    SDL_Rect fill{0, height - barH, static_cast<int>(done * static_cast<float>(width)), barH};
    SDL_RenderFillRect(r, &fill);

    // The skip button: a light square with a "skip" sign (two chevrons and a bar).
    const Rect b = skipButton(width, height);
    SDL_SetRenderDrawColor(r, 235, 235, 235, 220);
    SDL_Rect box{b.x, b.y, b.w, b.h};
    SDL_RenderFillRect(r, &box);
    SDL_SetRenderDrawColor(r, 20, 20, 20, 255);
    const int m = b.w / 4;
    const int top = b.y + m;
    const int bottom = b.y + b.h - m;
    const int mid = b.y + b.h / 2;
    const int step = (b.w - 2 * m) / 3;
    // Three passes, each shifted by one pixel, thicken the strokes. In a 90 pixel box m is 22 and
    // step 15, so the chevrons start at 22 and 37 and the bar stands at 68.
    for (int line = -1; line <= 1; ++line) {
        for (int k = 0; k < 2; ++k) {
            const int left = b.x + m + k * step + line;
            SDL_RenderDrawLine(r, left, top, left + step, mid);
            SDL_RenderDrawLine(r, left + step, mid, left, bottom);
        }
        const int bar = b.x + b.w - m + line;
        SDL_RenderDrawLine(r, bar, top, bar, bottom);
    }
}

}  // namespace tf
