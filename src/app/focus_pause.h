#pragma once
/// The phone's "app sent to the background" on a desktop: losing focus or being
/// minimised raises the game's application-pause call, getting focus back or being
/// restored raises the resume call, once each however many window events come.

#include <SDL.h>

namespace tf {

class Game;

class FocusPause {
public:
    /// Handles one SDL_WINDOWEVENT kind; true when it paused or resumed the game.
    bool windowEvent(Uint8 event, Game& game);
    bool paused() const { return paused_; }

private:
    bool paused_ = false;
};

}  // namespace tf
