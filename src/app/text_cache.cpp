/*
 * Draws fitted, centred text from textures that are rendered once and reused. The constructor
 * loads one font file into memory, and each size is opened from those bytes on first use. `draw`
 * looks its text up by a key; on a miss it has `layoutText` choose size and lines, using this
 * cache's own measurements, and renders each line. `endFrame` then drops what was not drawn, so it
 * has to run after the frame's draws.
 */
#include "app/text_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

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
    // Set only after a successful start, so that the destructor gives back no share it never took.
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
    // The first file that can be read wins: once `fontFile_` is set, the remaining paths are not
    // opened.
    for (const char* f : kFontFiles)
        if (fontFile_.empty() &&
            readWholeFile(f, f, kMediaFileLimit, fontBytes_, error) == FileRead::Ok)
            fontFile_ = f;
    if (fontFile_.empty())
        log_->write(
            "text: DejaVuSans.ttf not found (install fonts-dejavu-core or set TF_FONT); no text is "
            "drawn");
}

// The order matters: fonts are closed before `TTF_Quit`, and in the body, while `fontBytes_`,
// which they still read from, exists.
TextCache::~TextCache() {
    for (auto& [k, e] : entries_)
        for (const Line& l : e.lines)
            if (l.texture) SDL_DestroyTexture(l.texture);
    for (auto& [s, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (started_) TTF_Quit();
}

// A failed open is stored as null too, so each bad size is tried and logged once, and callers must
// check for null. The 1 passed to SDL_ttf makes it close the stream, but the bytes stay ours and
// must not change while a font is open.
TTF_Font* TextCache::font(int size) {
    const auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontRW(
        SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())), 1, size);
    if (!f) log_->write("text: cannot open " + fontFile_ + ": " + TTF_GetError());
    fonts_[size] = f;
    return f;
}

SDL_Rect TextCache::inner(const SDL_FRect& box) {
    // A hair of slack so that a float a rounding error past a whole pixel keeps it.
    const int x0 = static_cast<int>(std::ceil(box.x - 1e-3f));
    const int y0 = static_cast<int>(std::ceil(box.y - 1e-3f));
    const int x1 = static_cast<int>(std::floor(box.x + box.w + 1e-3f));
    const int y1 = static_cast<int>(std::floor(box.y + box.h + 1e-3f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

TextMeasure TextCache::measure() {
    TextMeasure m;
    m.width = [this](const std::string& line, int size) {
        TTF_Font* f = font(size);
        int w = 0, h = 0;
        if (!f || TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0)
            return std::numeric_limits<int>::max();  // cannot be measured: fits nowhere
        return w;
    };
    m.lines = [this](int size) {
        TTF_Font* f = font(size);
        // Without a font the measures are zero; `layoutText` raises them to 1 before it divides by
        // the skip.
        return f ? LineMetrics{TTF_FontHeight(f), TTF_FontLineSkip(f)} : LineMetrics{};
    };
    return m;
}

TextLayout TextCache::layout(const std::string& text, int pixelSize, const SDL_FRect& box) {
    if (!available()) return {};
    const SDL_Rect r = inner(box);
    return layoutText(text, pixelSize, r.w, r.h, measure());
}

void TextCache::draw(const std::string& text, int pixelSize, SDL_Color c, const SDL_FRect& box) {
    if (!available() || text.empty() || pixelSize < 2) return;
    const SDL_Rect r = inner(box);
    if (r.w < 1 || r.h < 1) return;
    // Everything that changes the rendered pixels is in the key. Position and alpha are not, so a
    // text that moves by whole pixels or fades keeps its textures. The text comes last, so a "|"
    // inside it cannot be mistaken for a separator.
    const std::string key = std::to_string(pixelSize) + "|" + std::to_string(r.w) + "x" +
                            std::to_string(r.h) + "|" + std::to_string(c.r) + "," +
                            std::to_string(c.g) + "," + std::to_string(c.b) + "|" + text;
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        const TextLayout l = layoutText(text, pixelSize, r.w, r.h, measure());
        e.skip = l.metrics.skip;
        e.height = l.height;
        // The layout may have chosen a smaller size than the one asked for, so the font is taken
        // at the layout's size.
        TTF_Font* f = l.lines.empty() ? nullptr : font(l.pixelSize);
        for (const std::string& line : l.lines) {
            Line out;
            if (SDL_Surface* s = f && !line.empty()
                                     ? TTF_RenderUTF8_Blended(f, line.c_str(), {c.r, c.g, c.b, 255})
                                     : nullptr) {
                out.texture = SDL_CreateTextureFromSurface(renderer_, s);
                out.w = s->w;
                out.h = s->h;
                SDL_FreeSurface(s);
            }
            // Blank lines and lines that failed to render are kept without a texture, because a
            // line's index decides its height on screen.
            e.lines.push_back(out);
        }
        it = entries_.emplace(key, std::move(e)).first;
    }
    Entry& e = it->second;
    e.used = true;
    // Whole pixels inside the box: the lines stay sharp and never straddle its edges.
    const int top = r.y + (r.h - e.height) / 2;
    for (std::size_t i = 0; i < e.lines.size(); ++i) {
        const Line& line = e.lines[i];
        if (!line.texture) continue;
        // The glyphs were rendered opaque, so the alpha is applied here on each draw.
        SDL_SetTextureAlphaMod(line.texture, c.a);
        const SDL_Rect dst{r.x + (r.w - line.w) / 2, top + static_cast<int>(i) * e.skip, line.w,
                           line.h};
        SDL_RenderCopy(renderer_, line.texture, nullptr, &dst);
    }
}

void TextCache::endFrame() {
    // The flag is cleared for survivors, so an entry lives on only if `draw` sets it again before
    // the next call.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            for (const Line& l : it->second.lines)
                if (l.texture) SDL_DestroyTexture(l.texture);
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace tf
