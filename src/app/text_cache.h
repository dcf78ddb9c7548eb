#pragma once
/// Text drawn with SDL2_ttf in a system font (DejaVu Sans from Debian's
/// fonts-dejavu-core, looked up at run time, never shipped with the game), or the file
/// the environment variable TF_FONT names (a regular file, see host/file_read.h). Texts
/// are fitted into their boxes (text_layout.h); the rendered lines are kept as textures
/// while they are drawn every frame and dropped when they are not.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "app/text_layout.h"

namespace tf {

class Log;

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, Log& log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// False when no font was found (logged once); text is then not drawn.
    bool available() const { return !fontFile_.empty(); }
    /// Draws `text` in `box` (window pixels) as `layout` sets it, each line centred.
    void draw(const std::string& text, int pixelSize, SDL_Color colour, const SDL_FRect& box);
    /// How `draw` sets `text` asked at `pixelSize` in `box`; no lines without a font.
    TextLayout layout(const std::string& text, int pixelSize, const SDL_FRect& box);
    /// The whole window pixels of `box`: where the lines of `draw` may go.
    static SDL_Rect inner(const SDL_FRect& box);
    /// Measures with this cache's font; valid while the cache lives.
    TextMeasure measure();
    /// Drops textures not drawn since the last call; once per displayed frame.
    void endFrame();

private:
    struct Line {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
    };
    struct Entry {
        std::vector<Line> lines;
        int skip = 0;    ///< from one line's top to the next
        int height = 0;  ///< of all the lines
        bool used = true;
    };
    TTF_Font* font(int size);

    SDL_Renderer* renderer_;
    Log* log_;
    std::string fontFile_;
    std::string fontBytes_;  ///< the whole font file; every size reads it from here
    bool started_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::string, Entry> entries_;
};

}  // namespace tf
