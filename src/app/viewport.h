#pragma once
/// The letterboxed 16:9 area of the window the game is drawn in, in window pixels
/// (y down), and the mapping of window pixels to widget reference pixels.

#include <algorithm>

#include "app/ui_layout.h"
#include "host/math.h"

namespace tf {

struct Viewport {
    int x = 0;
    int y = 0;
    int w = 1280;
    int h = 720;

    /// The largest 16:9 area centred in a window of `width` × `height`.
    static Viewport fit(int width, int height) {
        Viewport v;
        v.w = std::min(width, height * 16 / 9);
        v.h = std::min(height, width * 9 / 16);
        v.w = std::max(v.w, 1);
        v.h = std::max(v.h, 1);
        v.x = (width - v.w) / 2;
        v.y = (height - v.h) / 2;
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
