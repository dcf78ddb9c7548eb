#pragma once
/// The desktop front end: an SDL2 window that draws the game, turns touch, mouse, keys
/// and gamepad into the game's input, plays its sound and pauses it when the window
/// loses focus. `main` builds the `Game` and hands it over.

#include <string>

namespace tf {

class Game;

struct DesktopOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// When set, a PNG of the frame at `screenshotAt` seconds is written and the
    /// program ends (works headless with SDL's offscreen driver).
    std::string screenshotFile;
    float screenshotAt = 0;
    /// Run without a window, only to take the screenshot (offscreen video driver).
    bool offscreen = false;
    /// Folder with assets/ (sprites, animators, sounds).
    std::string dataDir;
};

/// Runs until the window closes or the game quits; returns the exit status.
int runDesktop(Game& game, const DesktopOptions& options);

}  // namespace tf
