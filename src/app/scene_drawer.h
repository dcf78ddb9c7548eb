#pragma once
/// Draws a scene: the world through the orthographic camera "Main Camera" (its
/// orthoSize is half the view height in world units), letterboxed to 16:9, then the
/// widgets in screen space. World sprites are drawn by z (farther, i.e. larger z,
/// first), then by sortOrder, then in scene order; a negative x scale mirrors them.
/// A shown dialog (a modal `UiRect`) dims the whole view behind it.

#include <SDL.h>

#include <string>

#include "app/sprite_atlas.h"
#include "app/text_cache.h"
#include "app/viewport.h"

namespace tf {

class Log;
class Object;
class Scene;

class SceneDrawer {
public:
    /// `dataDir` is the data folder (--data), which holds assets/sprites/.
    SceneDrawer(SDL_Renderer* renderer, const std::string& dataDir, Log& log);

    /// Clears the window and draws `s` into `vp`.
    void draw(Scene& s, const Viewport& vp);
    /// Once per displayed frame, after everything is drawn.
    void endFrame() { text_.endFrame(); }

    SpriteAtlas& atlas() { return atlas_; }

    // One widget at a time, as `draw` shows it (the text-fit test looks at them alone).
    /// The widget's picture, plain colour or bare-button look, without its text.
    void drawWidgetImage(const Object& o, const Viewport& vp);
    /// The widget's text, fitted into the widget's rectangle (text_layout.h).
    void drawWidgetText(const Object& o, const Viewport& vp);
    /// How `drawWidgetText` sets the text of `o`; no lines when it has none.
    TextLayout textLayout(const Object& o, const Viewport& vp);
    /// The window pixels the widget `o` covers.
    static SDL_FRect widgetRect(const Object& o, const Viewport& vp);

private:
    void drawWorld(Scene& s, const Viewport& vp);
    void drawWidgets(Scene& s, const Viewport& vp);
    void drawWidget(Object& o, const Viewport& vp);
    void fill(const SDL_FRect& r, SDL_Color c, double angle = 0,
              const SDL_FPoint* centre = nullptr);

    SDL_Renderer* renderer_;
    SpriteAtlas atlas_;
    TextCache text_;
};

}  // namespace tf
