/*
 * Folds two reasons for being away, a hidden window and a portrait one, into a single pause that
 * `update` passes to the game only when it changes.
 */
#include "app/focus_pause.h"

#include "host/game.h"

namespace tf {

bool FocusPause::windowEvent(Uint8 event, Game& game) {
    if (event == SDL_WINDOWEVENT_FOCUS_LOST || event == SDL_WINDOWEVENT_MINIMIZED) hidden_ = true;
    if (event == SDL_WINDOWEVENT_FOCUS_GAINED || event == SDL_WINDOWEVENT_RESTORED) hidden_ = false;
    return update(game);
}

bool FocusPause::portrait(bool portrait, Game& game) {
    portrait_ = portrait;
    return update(game);
}

bool FocusPause::update(Game& game) {
    const bool away = hidden_ || portrait_;
    // Focus regained in portrait leaves `away` true, so nothing resumes yet.
    if (away == paused_) return false;
    paused_ = away;
    if (away)
        game.applicationPause();
    else
        game.applicationResume();
    return true;
}

}  // namespace tf
