#pragma once
/// Draws a scene: the world through its main camera (`Scene::mainCamera`; its
/// orthoSize is half the view height in world units; the view is as wide as the
/// viewport's shape makes it), then the widgets in screen space. World sprites are drawn
/// by z (farther, i.e. larger z, first), then by sortOrder, then in scene order; a
/// negative x scale mirrors them. A sprite's `parallax` (host/object.h) scales how far it
/// moves on screen with the camera, so backdrop layers slide slower than the world. When
/// the camera has a `darkness`, the darkness layer (darkness_layer.h) goes over the world
/// with a soft disc for each shining `Light`, and the widgets are drawn over it,
/// undarkened. A shown dialog (a modal `UiRect`) dims the whole view behind it. Drawing is
/// in two halves: `collect` says what the frame would show, `render` shows it, so that the
/// window can skip frames that change nothing; widgets wholly outside the view are left out
/// of the list. The player's comfort settings
/// (`ComfortLook`) change the text sizes, some pictures and how far layers slide.

#include <SDL.h>

#include <string>
#include <vector>

#include "app/comfort_look.h"
#include "app/darkness_layer.h"
#include "app/draw_list.h"
#include "app/sprite_atlas.h"
#include "app/stretch_cache.h"
#include "app/text_cache.h"
#include "app/viewport.h"

namespace tf {

class Camera;
class Log;
class Object;
class Scene;

class SceneDrawer {
public:
    /// `dataDir` is the data folder (--data), which holds assets/sprites/.
    SceneDrawer(SDL_Renderer* renderer, const std::string& dataDir, Log& log);

    /// What `s` looks like in `vp`, into `out` (emptied first). Draws nothing.
    void collect(Scene& s, const Viewport& vp, DrawList& out);
    /// The "turn your phone" notice filling an output of `w` × `h` pixels, into `out`:
    /// a phone on its side, `turn` under it in large letters and `why` below in small
    /// ones (the words of the player's language, "app.turnPhone" and "app.landscape").
    void collectPortraitNotice(int w, int h, const std::string& turn, const std::string& why,
                               DrawList& out);
    /// Clears the output and draws `list`.
    void render(const DrawList& list);
    /// Both at once: clears the output and draws `s` into `vp`.
    void draw(Scene& s, const Viewport& vp);
    /// Once per displayed frame, after everything is drawn.
    void endFrame() {
        text_.endFrame();
        stretched_.endFrame();
    }

    SpriteAtlas& atlas() { return atlas_; }

    /// The comfort settings the next frames are drawn with; the front end sets them every
    /// frame from the settings model. Default: all off, the game's own look.
    void setComfort(const ComfortLook& look) { comfort_ = look; }
    const ComfortLook& comfort() const { return comfort_; }
    /// The time trials' ghost: the hero `ghost` of another world (and what hangs from it)
    /// is drawn in the world's view among its sprites, see through and tinted; null for
    /// none. The front end sets it every frame; the object must live until the next call.
    void setGhost(const Object* ghost) { ghost_ = ghost; }
    /// The share of the camera's motion a sprite with `parallax` is drawn with: the value
    /// itself, or with reduce motion its motion against the world halved.
    static float drawnParallax(float parallax, bool reduceMotion);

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
    void collectWorld(Scene& s, const Viewport& vp, DrawList& out);
    /// The camera's darkness and the lights in view, after the world's sprites.
    void collectDarkness(Scene& s, const Camera& camera, Vec2 eye, const Viewport& vp,
                         DrawList& out);
    void collectWidgetImage(const Object& o, const Viewport& vp, DrawList& out);
    void collectWidgetText(const Object& o, const Viewport& vp, DrawList& out);
    void fill(const SDL_FRect& r, SDL_Color c, DrawList& out, double angle = 0,
              const SDL_FPoint* centre = nullptr);
    /// Draws `steps` as they are, over what is there.
    void play(const std::vector<DrawStep>& steps);
    /// The frame drawn for `sprite`: its shaped version while shapes are on.
    const SpriteFrame* frameFor(const std::string& sprite);
    /// The form's mark above the hero drawn at `dst` (window pixels), with shapes on.
    void collectFormMark(const Object& hero, const SDL_FRect& dst, float ppu, DrawList& out);
    /// The asked size of a text in window pixels, one step larger with larger text on.
    int textPixels(const Object& o, const Viewport& vp) const;

    SDL_Renderer* renderer_;
    SpriteAtlas atlas_;
    TextCache text_;
    DarknessLayer darkness_;
    StretchCache stretched_;
    DrawList scratch_;
    ComfortLook comfort_;
    const Object* ghost_ = nullptr;
};

/// How the ghost is tinted: a pale blue, a little more than a third opaque.
inline constexpr SDL_Color kGhostTint{170, 205, 255, 110};

}  // namespace tf
