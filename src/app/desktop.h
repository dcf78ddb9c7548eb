#pragma once
/// The desktop front end: an SDL2 window that draws the game, turns touch, mouse, keys
/// and gamepad into the game's input, plays its sound and pauses it when the window
/// loses focus. `main` builds the `Game` and hands it over.

#include <string>
#include <vector>

struct SDL_Renderer;

namespace tf {

class Game;

/// Something drawn over the game in screen space that may take the pointer first
/// (the advertising service's full-screen stand-in video).
class DesktopOverlay {
public:
    virtual ~DesktopOverlay() = default;
    /// Called every frame with the real (unscaled) frame time.
    virtual void update(float realDt) {}
    virtual bool visible() const = 0;
    virtual void draw(SDL_Renderer* renderer, int width, int height) = 0;
    /// A pointer press at window pixels; true when the overlay took it.
    virtual bool pointerDown(int x, int y, int width, int height) { return visible(); }
};

struct DesktopOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// When set, a PNG of the frame at `screenshotAt` seconds is written and the
    /// program ends (works headless with SDL's offscreen driver).
    std::string screenshotFile;
    float screenshotAt = 0;
    /// Run without a window, only to take the screenshot: SDL's software renderer draws
    /// into memory at a fixed 60 frames per second, silent; no display or sound card needed.
    bool offscreen = false;
    /// Folder with assets/ (sprites, animators, sounds).
    std::string dataDir;
    /// Drawn in this order above the game; not owned.
    std::vector<DesktopOverlay*> overlays;
};

/// Runs until the window closes or the game quits; returns the exit status.
int runDesktop(Game& game, const DesktopOptions& options);

}  // namespace tf
