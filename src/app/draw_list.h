#pragma once
/// One frame's picture as a list of drawing steps in window pixels, made before anything
/// is drawn. The window compares it with the list it showed last: when they are equal,
/// nothing on screen would change, and the frame is neither drawn nor presented (a menu
/// at rest or a paused level costs next to nothing).

#include <SDL.h>

#include <string>
#include <vector>

namespace tf {

struct DrawStep {
    enum class Kind : unsigned char {
        Rect,     ///< a plain rectangle in `colour` (blended when not opaque)
        Picture,  ///< `src` of `texture` (all of it when `src` is empty), tinted by `colour`
        Text,     ///< `text` at `textSize` pixels in `colour`, centred and wrapped in `dst`
        /// The darkness of a dark level over `dst` (the view): what is drawn there is
        /// multiplied by `colour`, except where the `Light` steps that follow it reach.
        Darkness,
        /// A soft disc of light filling the circle in `dst`, of `colour`'s red, green and
        /// blue, as strong as its alpha; only right after a `Darkness` step.
        Light,
    };
    Kind kind = Kind::Rect;
    SDL_FRect dst{};
    SDL_Color colour{255, 255, 255, 255};
    SDL_Texture* texture = nullptr;  ///< not owned (the sprite atlas's)
    SDL_Rect src{};
    double angle = 0;  ///< degrees clockwise about `centre` (from `dst`'s top left)
    SDL_FPoint centre{};
    int flip = 0;  ///< SDL_RendererFlip bits
    /// A picture that is wholly opaque and drawn untinted in alpha: copied, not blended.
    bool copy = false;
    int textSize = 0;
    std::string text;

    /// Draws the same picture as `o`: equal but for positions and sizes within
    /// `kUnseenShift` of each other (a camera easing towards its target moves by a float's
    /// last digit forever, which no screen shows).
    bool looksLike(const DrawStep& o) const;
};

/// Window pixels by which a step may move or grow and still look the same.
constexpr float kUnseenShift = 1.0f / 256;

struct DrawList {
    /// Output pixels outside it stay black (the bars beside a picture of another shape).
    SDL_Rect clip{};
    std::vector<DrawStep> steps;

    /// The same steps in the same clip, each looking like the other's.
    bool looksLike(const DrawList& o) const;
    void clear() {
        clip = {};
        steps.clear();
    }
};

}  // namespace tf
