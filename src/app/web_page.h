#pragma once
/// The browser build's side of the page that holds the game (src/app/web/): the page's
/// size and safe area, its visibility, the network state it sees and the copy of the
/// save folder kept in the browser's storage. Only the browser build defines these;
/// the desktop never calls them.
///
/// The page's half lives in src/app/web/pre.js: it mounts the save folder ("/save/", see
/// userDataFolder(); IndexedDB behind it) and fills it from storage before main() runs.

#include <functional>

#include "app/viewport.h"

struct SDL_Window;

namespace tf {
class Game;
}

namespace tf::web {

/// Sizes the window to the page's viewport when it changed (rotation, resizing, the
/// browser's bars coming and going). Called at the start of every frame.
void followViewport(SDL_Window* window);
/// The page's safe-area insets (CSS env(safe-area-inset-*)) in output pixels, given
/// how many output pixels make one CSS pixel.
Insets safeArea(float pixelsPerCssPixel);
/// `hidden` is called with true when the page is hidden (another tab, the phone's home
/// screen) and false when it shows again.
void onPageHidden(std::function<void(bool hidden)> hidden);
/// Tells the page the save changed; it copies the save folder to the browser's storage
/// (at once, or as soon as the copy under way is done).
void saveChanged();
/// The browser's idea of being online (navigator.onLine, kept by its events).
bool online();
/// True while the page asks for frames of exactly 1/60 s whatever the clock says
/// (`Module._tf_web_steady_frames(1)`): the browser tests play a recorded run with it, as
/// the headless runner does, so that a slow machine cannot make a jump come late.
bool steadyFrames();
/// The game the page may ask about: `Module._tf_web_scene()` is the scene of the row
/// that is on (−1 for none), `Module._tf_web_scene_loads()` how many scene loads there
/// have been (a level opened again after a death counts). The browser tests tell the
/// levels apart by them.
void watchGame(Game& game);

}  // namespace tf::web
