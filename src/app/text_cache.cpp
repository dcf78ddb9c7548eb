#include "app/text_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/file_read.h"
#include "host/log.h"

namespace tf {

namespace {
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(&log) {
    // SDL_ttf counts its users; each cache takes one share and gives it back.
    if (TTF_Init() != 0) {
        log_->write(std::string("text: SDL_ttf failed to start: ") + TTF_GetError() +
                    "; no text is drawn");
        return;
    }
    started_ = true;
    // TF_FONT points at another font file when the usual places have none. The font is
    // read once, whole, and every size is opened from memory: SDL_ttf reading the file
    // itself would wait forever on a FIFO.
    std::string error;
    if (const char* env = std::getenv("TF_FONT"); env && *env) {
        if (readWholeFile(env, std::string("TF_FONT ") + env, kMediaFileLimit, fontBytes_, error) ==
            FileRead::Ok)
            fontFile_ = env;
        else
            log_->write("text: " + error + "; looking in the usual places");
    }
    for (const char* f : kFontFiles)
        if (fontFile_.empty() &&
            readWholeFile(f, f, kMediaFileLimit, fontBytes_, error) == FileRead::Ok)
            fontFile_ = f;
    if (fontFile_.empty())
        log_->write(
            "text: DejaVuSans.ttf not found (install fonts-dejavu-core or set TF_FONT); no text is "
            "drawn");
}

TextCache::~TextCache() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [s, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (started_) TTF_Quit();
}

TTF_Font* TextCache::font(int size) {
    const auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontRW(
        SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())), 1, size);
    if (!f) log_->write("text: cannot open " + fontFile_ + ": " + TTF_GetError());
    fonts_[size] = f;
    return f;
}

void TextCache::draw(const std::string& text, int pixelSize, SDL_Color c, const SDL_FRect& box) {
    if (!available() || text.empty() || pixelSize < 2 || box.w < 1) return;
    const int wrap = std::max(1, static_cast<int>(box.w));
    const std::string key = std::to_string(pixelSize) + "|" + std::to_string(wrap) + "|" +
                            std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                            std::to_string(c.b) + "|" + text;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        if (TTF_Font* f = font(pixelSize)) {
            TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {c.r, c.g, c.b, 255},
                                                            static_cast<Uint32>(wrap));
            if (s) {
                e.texture = SDL_CreateTextureFromSurface(renderer_, s);
                e.w = s->w;
                e.h = s->h;
                SDL_FreeSurface(s);
            }
        }
        it = entries_.emplace(key, e).first;
    }
    Entry& e = it->second;
    e.used = true;
    if (!e.texture) return;
    SDL_SetTextureAlphaMod(e.texture, c.a);
    const SDL_FRect dst{box.x + (box.w - static_cast<float>(e.w)) / 2,
                        box.y + (box.h - static_cast<float>(e.h)) / 2, static_cast<float>(e.w),
                        static_cast<float>(e.h)};
    SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
}

void TextCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace tf
