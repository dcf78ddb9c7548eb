/*
 * Turns sprite names into frames of PNG textures, reading files only on demand and remembering
 * misses as well as hits. A lookup goes from the cache of names to a sheet's description, then to
 * that sheet's picture, and last to a picture of the sprite's own. Every texture is kept in one
 * list until the destructor, while the frames hold plain pointers to them. So the atlas must
 * outlive the frames it hands out, and must go before the renderer, which takes its textures with
 * it.
 */
#include "app/sprite_atlas.h"

#include <cmath>
#include <utility>

#include "app/png_file.h"
#include "app/sprite_sheet.h"
#include "host/data_folder.h"
#include "host/log.h"

namespace tf {

// Starts with neither `texture` nor `broken` set; picture() settles it one way or the other on the
// first try and does not decode again.
struct SpriteAtlas::Sheet {
    std::string folder;  ///< of the description, which names the picture relative to it
    std::string image;
    SDL_Texture* texture = nullptr;  ///< made when the first of its frames is asked for
    bool broken = false;             ///< the picture could not be had
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    std::map<std::string, SpriteFrame> frames;
};

namespace {

// True when every pixel of `r` (clipped to the picture) has full alpha. `s` is RGBA32,
// as pictures are decoded.
bool wholeOpaque(const SDL_Surface* s, SDL_Rect r) {
    const SDL_Rect all{0, 0, s->w, s->h};
    SDL_Rect in{};
    // A rectangle that is empty or reaches past the picture counts as not opaque. In a picture 64
    // wide, a frame at x = 60 that is 8 wide is clipped to 4, so the widths differ and the answer
    // is false.
    if (!SDL_IntersectRect(&r, &all, &in) || in.w != r.w || in.h != r.h) return false;
    for (int y = in.y; y < in.y + in.h; ++y) {
        // Rows are stepped by `pitch`, not by w * 4, since a surface may pad its rows. Alpha is
        // the fourth byte of each pixel in RGBA32.
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = in.x; x < in.x + in.w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, std::string dataDir, Log& log)
    : renderer_(renderer), dataDir_(std::move(dataDir)), log_(&log) {
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const Uint32 px = 0xffffffffu;
        // The last argument is the row length in bytes: one pixel of four.
        SDL_UpdateTexture(white_, nullptr, &px, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
}

SpriteAtlas::~SpriteAtlas() {
    for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
    if (white_) SDL_DestroyTexture(white_);
}

SDL_Texture* SpriteAtlas::loadTexture(const std::string& folder, const std::string& name, int& w,
                                      int& h, FileRead& read, std::string& error,
                                      std::vector<std::pair<SDL_Rect, bool*>>* opaque) {
    std::string bytes;
    read = readDataFile(dataDir_, folder, name, kMediaFileLimit, bytes, error);
    if (read != FileRead::Ok) return nullptr;
    // Decoded from memory: the file was checked and read once, so what is decoded is
    // what was checked.
    std::string why;
    SDL_Surface* surf = readPng(bytes, why);
    if (!surf) {
        read = FileRead::Refused;
        error = folder + "/" + name + ": not a picture (" + why + ")";
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surf);
    w = surf->w;
    h = surf->h;
    // The flags point into the caller's frames and are filled here because the pixels can be read
    // only while the surface lives; a texture cannot be asked for them later.
    if (t && opaque)
        for (auto& [rect, flag] : *opaque) *flag = wholeOpaque(surf, rect);
    SDL_FreeSurface(surf);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // From here the destructor frees it; callers must not destroy the texture they get.
        owned_.push_back(t);
    }
    return t;
}

SpriteAtlas::Sheet* SpriteAtlas::sheet(const std::string& path) {
    const auto it = sheets_.find(path);
    if (it != sheets_.end()) return it->second.get();
    std::unique_ptr<Sheet> s;
    // For path "ui/buttons" this is "assets/sprites/ui/buttons.json", and the folder cut from it
    // below is "assets/sprites/ui".
    const std::string file = "assets/sprites/" + path + ".json";
    std::string text, error;
    const FileRead read =
        readDataFile(dataDir_, "assets/sprites", path + ".json", kDataFileLimit, text, error);
    // A description that is merely missing is passed over in silence, because the name may still
    // be a picture of its own, which find() tries next.
    if (read == FileRead::Refused) {
        log_->write("sprites: " + error + "; its sprites show as placeholders");
    } else if (read == FileRead::Ok) {
        SheetFile desc;
        if (parseSheetFile(text, desc, error)) {
            s = std::make_unique<Sheet>();
            s->pixelsPerUnit = desc.pixelsPerUnit;
            s->pivot = desc.pivot;
            // The picture is named relative to the description.
            s->folder = file.substr(0, file.rfind('/'));
            s->image = desc.image;
            for (const auto& [name, f] : desc.frames) {
                SpriteFrame& fr = s->frames[name];
                fr.src = f.src;
                fr.pivot = f.pivot;
                fr.pixelsPerUnit = f.pixelsPerUnit;
            }
        } else {
            log_->write("sprites: " + file + ": " + error + "; its sprites show as placeholders");
        }
    }
    // Taken before the move empties `s`. A null goes into the map too, so a broken or missing
    // sheet is not read again for each of its sprites.
    Sheet* out = s.get();
    sheets_[path] = std::move(s);
    return out;
}

bool SpriteAtlas::picture(const std::string& path, Sheet& s) {
    if (s.texture) return true;
    if (s.broken) return false;
    int w = 0, h = 0;
    FileRead read = FileRead::Ok;  // any failure fails the sheet
    std::string why;
    std::vector<std::pair<SDL_Rect, bool*>> opaque;
    // Addresses of map entries, which stay valid because nothing is added to or removed from
    // `s.frames` during the load.
    for (auto& [name, fr] : s.frames) opaque.emplace_back(fr.src, &fr.opaque);
    s.texture = loadTexture(s.folder, s.image, w, h, read, why, &opaque);
    if (!s.texture) {
        log_->write("sprites: assets/sprites/" + path + ".json: image: " + why +
                    "; its sprites show as placeholders");
        s.broken = true;
        return false;
    }
    // All frames of the sheet share the one texture, so a later lookup of another frame finds it
    // at the top of this method.
    for (auto& [name, fr] : s.frames) fr.texture = s.texture;
    return true;
}

const SpriteFrame* SpriteAtlas::find(const std::string& name) {
    // An entry holding null is a known miss: it returns null here without touching the disk or the
    // log again.
    const auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    std::unique_ptr<SpriteFrame> f;
    // A name that leads out of the data folder is one line, not one per file tried.
    std::string path, error;
    if (locateDataFile(dataDir_, "assets/sprites", name + ".png", path, error) ==
        FileRead::Refused) {
        log_->write("sprites: " + error + "; \"" + name + "\" is drawn as a placeholder");
        frames_[name] = nullptr;
        return nullptr;
    }
    // Split at the last slash: "a/b/c" is frame "c" of sheet "a/b". A name without a slash can
    // only be a picture of its own.
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) {
        const std::string path = name.substr(0, slash);
        if (Sheet* s = sheet(path)) {
            const auto fr = s->frames.find(name.substr(slash + 1));
            // The frame is looked up before picture() is called, so a name the sheet lacks does
            // not cause its PNG to be decoded. The copy must come after picture(), which fills in
            // the texture and the opaque flag.
            if (fr != s->frames.end() && picture(path, *s))
                f = std::make_unique<SpriteFrame>(fr->second);
        }
    }
    FileRead read = FileRead::Missing;
    if (!f) {
        int w = 0, h = 0;
        if (SDL_Texture* t = loadTexture("assets/sprites", name + ".png", w, h, read, error)) {
            f = std::make_unique<SpriteFrame>();
            // The whole picture is the frame, with the default pivot and scale. `opaque` stays
            // false, as no rectangles were passed to be checked.
            f->texture = t;
            f->src = {0, 0, w, h};
        }
    }
    if (!f && read == FileRead::Refused)
        log_->write("sprites: " + error + "; \"" + name + "\" is drawn as a placeholder");
    else if (!f)
        log_->write("sprites: no sprite \"" + name +
                    "\" in assets/sprites; drawn as a placeholder");
    const SpriteFrame* out = f.get();
    frames_[name] = std::move(f);
    return out;
}

SDL_Color placeholderColour(const std::string& name) {
    // 32-bit FNV-1a, whose unsigned product is meant to wrap. It depends on the bytes alone, so a
    // name has the same colour in every run.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // Hue from the hash; fixed saturation and value keep it readable on any background.
    const float hue = static_cast<float>(h % 360) / 60.0f, s = 0.55f, v = 0.85f;
    // HSV to RGB: `hue` runs from 0 to just under 6, its whole part picks the sector and `x` is
    // the channel in between. At 200 degrees hue is 3.33, sector 3, which gives about (98, 177,
    // 217).
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    // Adding `m` puts each channel between 0.3825 and 0.85, so the result is 98 to 217 and fits a
    // byte.
    const auto u8 = [m](float f) { return static_cast<Uint8>(std::lround((f + m) * 255)); };
    return {u8(r), u8(g), u8(b), 255};
}

}  // namespace tf
