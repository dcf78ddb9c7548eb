#pragma once
/// The darkness of a dark level, drawn over the world and under the widgets: a small
/// picture, `kDarkTexel` window pixels to each of its pixels, filled with the darkness's
/// multiplier and brightened by a soft disc for each light, then stretched over the view
/// and multiplied into what is drawn there. Only the blend modes every SDL renderer has
/// (add, modulate) are used, so SDL's software renderer draws it too, at the cost of one
/// full-view modulated copy plus the lights' area at a sixteenth of the pixels.

#include <SDL.h>

#include <cstddef>

#include "app/draw_list.h"

namespace tf {

class Log;

/// Window pixels per pixel of the darkness picture, along each axis.
constexpr int kDarkTexel = 4;

class DarknessLayer {
public:
    DarknessLayer(SDL_Renderer* renderer, Log& log);
    ~DarknessLayer();
    DarknessLayer(const DarknessLayer&) = delete;
    DarknessLayer& operator=(const DarknessLayer&) = delete;

    /// Draws the `DrawStep::Kind::Darkness` step `dark` with the `count` light steps from
    /// `lights` on (`DrawStep::Kind::Light`). Called by the scene drawer while it plays a
    /// frame's list; the renderer's clip is kept.
    void draw(const DrawStep& dark, const DrawStep* lights, std::size_t count);

private:
    /// The picture for a view of `w` × `h` window pixels; null when the renderer cannot
    /// draw into textures (then the darkness is drawn without its lights).
    SDL_Texture* target(int w, int h);
    SDL_Texture* disc();

    SDL_Renderer* renderer_;
    Log* log_;
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    SDL_Texture* disc_ = nullptr;
    bool warned_ = false;
};

}  // namespace tf
