#pragma once
/// The letterboxed 16:9 area of the window the game is drawn in, in window pixels
/// (y down), and the mapping of window pixels to widget reference pixels.

#include <algorithm>

#include "app/ui_layout.h"
#include "host/math.h"

namespace tf {

/// Edges of the window that a notch, a rounded corner or a system bar may cover, in
/// window pixels; the game keeps its picture (and so its controls) inside them.
struct Insets {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
};

struct Viewport {
    int x = 0;
    int y = 0;
    int w = 1280;
    int h = 720;

    /// The largest 16:9 area centred in a window of `width` × `height`, inside `safe`.
    static Viewport fit(int width, int height, Insets safe = {}) {
        const int left = std::clamp(safe.left, 0, width / 4),
                  right = std::clamp(safe.right, 0, width / 4);
        const int top = std::clamp(safe.top, 0, height / 4),
                  bottom = std::clamp(safe.bottom, 0, height / 4);
        const int aw = width - left - right, ah = height - top - bottom;
        Viewport v;
        v.w = std::min(aw, ah * 16 / 9);
        v.h = std::min(ah, aw * 9 / 16);
        v.w = std::max(v.w, 1);
        v.h = std::max(v.h, 1);
        v.x = left + (aw - v.w) / 2;
        v.y = top + (ah - v.h) / 2;
        return v;
    }
    /// Window pixels per reference pixel.
    float uiScale() const { return static_cast<float>(h) / kUiHeight; }
    /// Window pixel → reference pixel (y up).
    Vec2 toUi(float px, float py) const {
        return {(px - static_cast<float>(x)) / static_cast<float>(w) * kUiWidth,
                (1.0f - (py - static_cast<float>(y)) / static_cast<float>(h)) * kUiHeight};
    }
    /// Reference pixel → window pixel.
    Vec2 fromUi(Vec2 p) const {
        return {static_cast<float>(x) + p.x / kUiWidth * static_cast<float>(w),
                static_cast<float>(y) + (1.0f - p.y / kUiHeight) * static_cast<float>(h)};
    }
};

}  // namespace tf
