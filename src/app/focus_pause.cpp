#include "app/focus_pause.h"

#include "host/game.h"

namespace tf {

bool FocusPause::windowEvent(Uint8 event, Game& game) {
    const bool away = event == SDL_WINDOWEVENT_FOCUS_LOST || event == SDL_WINDOWEVENT_MINIMIZED;
    const bool back = event == SDL_WINDOWEVENT_FOCUS_GAINED || event == SDL_WINDOWEVENT_RESTORED;
    if (away && !paused_) {
        paused_ = true;
        game.applicationPause();
        return true;
    }
    if (back && paused_) {
        paused_ = false;
        game.applicationResume();
        return true;
    }
    return false;
}

}  // namespace tf
