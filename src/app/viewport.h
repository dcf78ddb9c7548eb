#pragma once
/// The part of the window the game is drawn in, in window pixels (y down), and the
/// mapping of window pixels to widget reference pixels. The picture fills the window for
/// every landscape shape from 4:3 to 21:9: the world's view keeps its height and grows
/// sideways, the widgets' screen is 720 reference pixels high and as wide as the shape
/// (1280 at 16:9, 1600 at 20:9). Narrower windows get bars above and below, wider ones
/// bars at the sides; a window taller than wide shows a notice instead of the game.

#include <algorithm>
#include <cmath>

#include "app/ui_layout.h"
#include "host/math.h"

namespace tf {

/// Edges of the window that a notch, a rounded corner or a system bar may cover, in
/// window pixels; the game keeps its controls inside them and draws its world under them.
struct Insets {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
};

/// The narrowest and the widest picture, width ÷ height.
constexpr float kNarrowestShape = 4.0f / 3.0f;
constexpr float kWidestShape = 21.0f / 9.0f;
/// Reference pixels kept free at the bottom of the widgets' screen even where the system
/// reports no inset: phones keep their gesture area there, and a finger on a control
/// should not start a system gesture.
constexpr float kMinBottomMargin = 24;

struct Viewport {
    int x = 0;
    int y = 0;
    int w = 1280;
    int h = 720;
    /// The widgets' screen: its width in reference pixels and its safe area.
    UiScreen ui;
    /// The window is taller than wide: the front end shows the "turn your phone" notice.
    bool portrait = false;

    /// The picture for a window of `width` × `height`, with `safe` the edges it may not put
    /// its controls under.
    static Viewport fit(int width, int height, Insets safe = {}) {
        width = std::max(width, 1);
        height = std::max(height, 1);
        Viewport v;
        v.portrait = height > width;
        const float shape = static_cast<float>(width) / static_cast<float>(height);
        v.w = width;
        v.h = height;
        if (shape < kNarrowestShape)
            v.h = std::max(static_cast<int>(std::lround(width * 3 / 4.0)), 1);
        else if (shape > kWidestShape)
            v.w = std::max(static_cast<int>(std::lround(height * 21 / 9.0)), 1);
        v.x = (width - v.w) / 2;
        v.y = (height - v.h) / 2;
        v.ui.width = kUiHeight * static_cast<float>(v.w) / static_cast<float>(v.h);

        // What of each inset reaches into the picture, in reference pixels; no inset may
        // take more than a quarter of the window.
        const float perPixel = kUiHeight / static_cast<float>(v.h);
        const auto into = [perPixel](int inset, int limit, int bar) {
            return static_cast<float>(std::max(std::clamp(inset, 0, limit / 4) - bar, 0)) *
                   perPixel;
        };
        v.ui.left = into(safe.left, width, v.x);
        v.ui.right = into(safe.right, width, width - v.x - v.w);
        v.ui.top = into(safe.top, height, v.y);
        // The margin counts from the window's edge: a bar below the picture is part of it.
        const float barBelow = static_cast<float>(height - v.y - v.h) * perPixel;
        v.ui.bottom =
            std::max(into(safe.bottom, height, height - v.y - v.h), kMinBottomMargin - barBelow);
        return v;
    }
    /// Width ÷ height of the picture (the world's view has the same shape).
    float shape() const { return static_cast<float>(w) / static_cast<float>(h); }
    /// Window pixels per reference pixel.
    float uiScale() const { return static_cast<float>(h) / kUiHeight; }
    /// Window pixel → reference pixel (y up).
    Vec2 toUi(float px, float py) const {
        return {(px - static_cast<float>(x)) / static_cast<float>(w) * ui.width,
                (1.0f - (py - static_cast<float>(y)) / static_cast<float>(h)) * kUiHeight};
    }
    /// Reference pixel → window pixel.
    Vec2 fromUi(Vec2 p) const {
        return {static_cast<float>(x) + p.x / ui.width * static_cast<float>(w),
                static_cast<float>(y) + (1.0f - p.y / kUiHeight) * static_cast<float>(h)};
    }
};

}  // namespace tf
