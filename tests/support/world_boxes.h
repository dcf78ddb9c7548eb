#pragma once
// Where things of a loaded level are, as rectangles in world units: the grounds' tops,
// the colliders' extents and the sprites as the drawer places them (the whole frame, or
// only its opaque pixels, read from the sheet's PNG). For tests that check how a level
// is laid out and drawn, without drawing it.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/sprite_atlas.h"
#include "host/collider.h"
#include "host/log.h"
#include "host/object.h"
#include "host/sprite.h"

namespace tf::testing {

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

/// The world rectangle of each solid box collider of `o` (scale applied, no rotation).
inline std::vector<Box> colliderBoxes(const Object& o, bool triggers = false) {
    std::vector<Box> out;
    const Vec2 s = o.lossyScale();
    const Vec3 p = o.position();
    for (const auto& c : o.colliders()) {
        if (!c->enabled() || c->isTrigger != triggers) continue;
        if (c->shape != ShapeKind::Box && c->shape != ShapeKind::Capsule) continue;
        const float hw = std::abs(c->size.x * s.x) / 2, hh = std::abs(c->size.y * s.y) / 2;
        const float cx = p.x + c->offset().x * s.x, cy = p.y + c->offset().y * std::abs(s.y);
        out.push_back({cx - hw, cy - hh, cx + hw, cy + hh});
    }
    return out;
}

/// The tops of the ground pieces ("yer", "yer2", "yer3" and their children), far-away
/// stand-ins left out.
inline std::vector<Box> groundTops(const std::vector<const Object*>& grounds) {
    std::vector<Box> out;
    for (const Object* g : grounds) {
        if (!g) continue;
        std::vector<const Object*> parts{g};
        for (const Object* c : g->children()) parts.push_back(c);
        for (const Object* part : parts)
            for (const Box& b : colliderBoxes(*part))
                if (b.y1 > -50) out.push_back(b);
    }
    return out;
}

/// Sprite frames with the opaque part of each, from the game's own sheets.
class SpriteBoxes {
public:
    SpriteBoxes() {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
        if (renderer_) atlas_ = std::make_unique<SpriteAtlas>(renderer_, TF_DATA_DIR, log_);
    }
    ~SpriteBoxes() {
        atlas_.reset();
        for (auto& [name, s] : sheets_)
            if (s) SDL_FreeSurface(s);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
    }
    SpriteBoxes(const SpriteBoxes&) = delete;
    SpriteBoxes& operator=(const SpriteBoxes&) = delete;
    bool ready() const { return atlas_ != nullptr; }

    /// Where the drawer puts the sprite of `o`; with `opaque`, only the rows and columns
    /// of the frame that hold a visible pixel. False when `o` shows no known frame.
    bool box(const Object& o, Box& out, bool opaque = false) {
        const SpriteRenderer* sr = o.sprite();
        if (!sr || !atlas_) return false;
        const SpriteFrame* f = atlas_->find(sr->sprite.name);
        if (!f) return false;
        const Vec2 scale = o.lossyScale();
        const bool flipX = (scale.x < 0) != sr->flipX, flipY = scale.y < 0;
        const Vec2 base = f->worldSize();
        const float w = std::abs(base.x * scale.x), h = std::abs(base.y * scale.y);
        const Vec3 p = o.position();
        const float px = flipX ? 1 - f->pivot.x : f->pivot.x;
        const float py = flipY ? 1 - f->pivot.y : f->pivot.y;
        out = {p.x - px * w, p.y - py * h, p.x - px * w + w, p.y - py * h + h};
        if (!opaque) return true;
        // Opaque columns [c0, c1) and rows [r0, r1) of the frame, rows counted from the top.
        int c0 = 0, c1 = f->src.w, r0 = 0, r1 = f->src.h;
        if (!opaqueRect(sr->sprite.name, f->src, c0, c1, r0, r1)) return true;
        const float fx0 = static_cast<float>(c0) / f->src.w,
                    fx1 = static_cast<float>(c1) / f->src.w;
        const float fy0 = 1 - static_cast<float>(r1) / f->src.h;  // from the bottom
        const float fy1 = 1 - static_cast<float>(r0) / f->src.h;
        const Box full = out;
        out.x0 = flipX ? full.x1 - fx1 * w : full.x0 + fx0 * w;
        out.x1 = flipX ? full.x1 - fx0 * w : full.x0 + fx1 * w;
        out.y0 = flipY ? full.y1 - fy1 * h : full.y0 + fy0 * h;
        out.y1 = flipY ? full.y1 - fy0 * h : full.y0 + fy1 * h;
        return true;
    }

private:
    bool opaqueRect(const std::string& name, const SDL_Rect& src, int& c0, int& c1, int& r0,
                    int& r1) {
        const std::string sheet = name.substr(0, name.find('/'));
        auto it = sheets_.find(sheet);
        if (it == sheets_.end()) {
            const std::string file = std::string(TF_DATA_DIR) + "/assets/sprites/" + sheet + ".png";
            SDL_Surface* raw = IMG_Load(file.c_str());
            SDL_Surface* s =
                raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (raw) SDL_FreeSurface(raw);
            it = sheets_.emplace(sheet, s).first;
        }
        SDL_Surface* s = it->second;
        if (!s || src.x + src.w > s->w || src.y + src.h > s->h) return false;
        int minC = src.w, maxC = -1, minR = src.h, maxR = -1;
        for (int y = 0; y < src.h; ++y)
            for (int x = 0; x < src.w; ++x) {
                const auto* row = static_cast<const Uint8*>(s->pixels) + (src.y + y) * s->pitch;
                if (row[(src.x + x) * 4 + 3] == 0) continue;
                minC = std::min(minC, x);
                maxC = std::max(maxC, x);
                minR = std::min(minR, y);
                maxR = std::max(maxR, y);
            }
        if (maxC < 0) return false;
        c0 = minC;
        c1 = maxC + 1;
        r0 = minR;
        r1 = maxR + 1;
        return true;
    }

    Log log_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SpriteAtlas> atlas_;
    std::map<std::string, SDL_Surface*> sheets_;
};

}  // namespace tf::testing
