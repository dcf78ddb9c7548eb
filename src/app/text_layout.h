#pragma once
/// Fitting a text into a box: its words wrapped to the box's width, and the whole text
/// set smaller, down to `smallestTextSize`, while the wrapped lines are too tall for the
/// box or one word is too wide for it. What still does not fit at the smallest size is
/// cut: a too-wide word is broken between its letters and the lines below the box are
/// left out, the last one shown ending in "…". So the lines never leave the box.
///
/// No SDL here: the caller measures with its font. The drawer (text_cache.h) and the
/// text-fit test share this one layout.

#include <functional>
#include <string>
#include <vector>

namespace tf {

/// The vertical measures of a font at one size, in pixels.
struct LineMetrics {
    int height = 0;  ///< of one line, from the highest ascender to the lowest descender
    int skip = 0;    ///< from the top of one line to the top of the next
};

/// How the caller's font measures. Both are asked many times per layout; cheap calls
/// (SDL_ttf keeps its glyphs) are enough.
struct TextMeasure {
    /// The width in pixels of `line` (no line break in it) set at `pixelSize`.
    std::function<int(const std::string& line, int pixelSize)> width;
    /// The font's line measures at `pixelSize`.
    std::function<LineMetrics(int pixelSize)> lines;
};

struct TextLayout {
    int pixelSize = 0;               ///< the size the lines are set in
    std::vector<std::string> lines;  ///< top to bottom; an empty one is a blank line
    std::vector<int> widths;         ///< each line's width in pixels
    LineMetrics metrics;             ///< at `pixelSize`
    int width = 0;                   ///< of the widest line
    int height = 0;                  ///< (lines − 1) skips plus one line's height; 0 for no line
    bool cut = false;                ///< even the smallest size needed cutting
};

/// The smallest size a text asked at `pixelSize` may be set in: half of it, but not
/// below 10 pixels (a text asked smaller than that keeps its own size).
int smallestTextSize(int pixelSize);

/// `text` laid out in a box of `boxWidth` × `boxHeight` pixels at the largest size from
/// `pixelSize` down to `smallestTextSize(pixelSize)` at which it fits. Words are parted
/// by spaces, paragraphs by '\n'. An empty text, a size below 1 or an empty box gives
/// no lines.
TextLayout layoutText(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                      const TextMeasure& measure);

}  // namespace tf
