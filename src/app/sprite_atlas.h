#pragma once
/// Sprite frames from PNG sheets. A sprite name "hero/wizard_idle_0" is the frame
/// "wizard_idle_0" of the sheet assets/sprites/hero.json (which names its PNG); failing
/// that, the whole picture assets/sprites/hero/wizard_idle_0.png. Format and defaults in
/// docs/assets.md. A name found nowhere, or one that leads out of the data folder, is
/// logged once and drawn as a placeholder.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/file_read.h"
#include "host/math.h"

namespace tf {

class Log;

struct SpriteFrame {
    SDL_Texture* texture = nullptr;  ///< owned by the atlas
    SDL_Rect src{};                  ///< pixels in the sheet, y down
    Vec2 pivot{0.5f, 0.5f};          ///< 0..1 of the frame, (0, 0) bottom left
    float pixelsPerUnit = 100;
    /// Every pixel of `src` is fully opaque (known for frames of sheets), so the frame can
    /// be copied without blending
    /// (SDL's software renderer blends a stretched picture pixel by pixel, at several
    /// times the cost of a plain copy; the sky and the grounds cover most of a level).
    bool opaque = false;
    /// World size before the object's scale.
    Vec2 worldSize() const {
        return {static_cast<float>(src.w) / pixelsPerUnit,
                static_cast<float>(src.h) / pixelsPerUnit};
    }
};

class SpriteAtlas {
public:
    /// `dataDir` is the data folder (--data), which holds assets/sprites/.
    SpriteAtlas(SDL_Renderer* renderer, std::string dataDir, Log& log);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    /// The frame of `name`, or null when there is none (logged the first time).
    const SpriteFrame* find(const std::string& name);
    /// A 1 × 1 white texture for placeholders and plain rectangles.
    SDL_Texture* white() const { return white_; }

private:
    struct Sheet;
    /// The description of sheet `path` (assets/sprites/PATH.json), read the first time;
    /// null when it is broken or missing (logged once).
    Sheet* sheet(const std::string& path);
    /// Decodes the sheet's picture the first time one of its frames is asked for, not when
    /// the description is read: the menu draws only pictures of their own from the sheet
    /// holding the game's buttons. False when it cannot be had (logged once).
    bool picture(const std::string& path, Sheet& s);
    /// The picture `name` relative to `folder` of the data folder; null with `error` set
    /// (and `read` telling whether the file is simply not there) when it cannot be had.
    /// `opaque`, when given, is told which of its rectangles are wholly opaque.
    SDL_Texture* loadTexture(const std::string& folder, const std::string& name, int& w, int& h,
                             FileRead& read, std::string& error,
                             std::vector<std::pair<SDL_Rect, bool*>>* opaque = nullptr);

    SDL_Renderer* renderer_;
    std::string dataDir_;
    Log* log_;
    SDL_Texture* white_ = nullptr;
    std::vector<SDL_Texture*> owned_;
    std::map<std::string, std::unique_ptr<Sheet>> sheets_;        ///< null entries: no such sheet
    std::map<std::string, std::unique_ptr<SpriteFrame>> frames_;  ///< null entries: misses
};

/// A steady colour for a name, so each missing sprite keeps its own look.
SDL_Color placeholderColour(const std::string& name);

}  // namespace tf
