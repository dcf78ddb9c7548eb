#pragma once
/// Big pictures stretched once. SDL's software renderer (the offscreen pictures, and any
/// machine without GL) blends a stretched picture pixel by pixel at several times the
/// cost of a picture copied at its own size, and a level's sky, grounds and far layers
/// cover the screen several times over. So on that renderer a big picture is stretched
/// into a texture of its drawn size once, tinted, and then copied 1:1 every frame (a
/// tinted copy would leave SDL's fast path again). Other
/// renderers stretch on the GPU, and the cache stays off.

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace tf {

class StretchCache {
public:
    /// Off unless `renderer` is SDL's software renderer.
    explicit StretchCache(SDL_Renderer* renderer);
    ~StretchCache();
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    /// Pictures smaller than this many window pixels are stretched as they are drawn.
    static constexpr int kMinArea = 256 * 128;
    /// What the cache may hold, in pixels, before the least used pictures go.
    static constexpr std::size_t kBudget = 8u << 20;

    bool on() const { return on_; }
    /// `src` of `from` stretched to `w` × `h` pixels and tinted by `tint` (made the first
    /// time it is asked for), or null when the cache is off, the size is small or too
    /// big, or SDL fails.
    SDL_Texture* get(SDL_Texture* from, const SDL_Rect& src, int w, int h, SDL_Color tint);
    /// Once a frame: the pictures not asked for in a while may go when space is needed.
    void endFrame() { ++frame_; }

private:
    struct Entry {
        SDL_Texture* from;
        SDL_Rect src;
        int w, h;
        SDL_Color tint;
        SDL_Texture* texture;
        unsigned long long used;
    };
    void makeRoom(std::size_t pixels);

    SDL_Renderer* renderer_;
    bool on_ = false;
    std::vector<Entry> entries_;
    std::size_t pixels_ = 0;
    unsigned long long frame_ = 0;
};

}  // namespace tf
