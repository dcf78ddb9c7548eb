#pragma once
/// The phone's "app sent to the background" on a desktop: losing focus or being
/// minimised raises the game's application-pause call, getting focus back or being
/// restored raises the resume call, once each however many window events come. A window
/// turned to portrait counts as away too: the game is not shown then (a notice is), so a
/// level must not play on unseen; it resumes when the window is landscape and in front.

#include <SDL.h>

namespace tf {

class Game;

class FocusPause {
public:
    /// Handles one SDL_WINDOWEVENT kind; true when it paused or resumed the game.
    bool windowEvent(Uint8 event, Game& game);
    /// The window's shape, every frame; true when it paused or resumed the game.
    bool portrait(bool portrait, Game& game);
    bool paused() const { return paused_; }

private:
    bool update(Game& game);

    bool hidden_ = false;
    bool portrait_ = false;
    bool paused_ = false;
};

}  // namespace tf
