#include "app/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ui_layout.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/sprite.h"
#include "host/widgets.h"

namespace tf {

namespace {

// What an open dialog lays over the screen behind it.
constexpr SDL_Color kDialogDim{0, 0, 0, 140};

Uint8 u8(float f) {
    return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
}

SDL_Color mul(SDL_Color base, Color tint) {
    return {u8(base.r / 255.0f * tint.r), u8(base.g / 255.0f * tint.g),
            u8(base.b / 255.0f * tint.b), u8(base.a / 255.0f * tint.a)};
}

// The button looks of the game's widget kit: pressed darkens, non-interactable greys out.
Color buttonLook(const Object& o) {
    const Button* b = o.button();
    if (!b) return {};
    if (!b->interactable) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (b->pressed > 0) return {0.78f, 0.78f, 0.78f, 1};
    return {};
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void tintTexture(SDL_Texture* t, SDL_Color c) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
}

// Cuts one axis of an unturned picture down to the whole source pixels that can show in
// [lo, hi). The kept part is rounded outwards to source pixel edges, so every kept pixel
// keeps the size and place it had in the whole picture; the renderer clips the rest.
// `start`/`size` are the destination span, `srcStart`/`srcSize` the source span.
void clipSpan(float lo, float hi, bool mirrored, float& start, float& size, int& srcStart,
              int& srcSize) {
    if (srcSize <= 0 || size <= 0) return;
    if (start >= lo && start + size <= hi) return;  // wholly inside: untouched
    const float perPixel = size / static_cast<float>(srcSize);
    // Visible part as source pixel offsets counted from the destination's start edge.
    const float a = std::max(lo - start, 0.0f) / perPixel;
    const float b = std::min(hi - start, size) / perPixel;
    if (b <= a) return;  // nothing shows; left to the renderer's own clipping
    int first = std::max(static_cast<int>(std::floor(a)), 0);
    int last = std::min(static_cast<int>(std::ceil(b)), srcSize);
    if (last <= first) return;
    start += static_cast<float>(first) * perPixel;
    size = static_cast<float>(last - first) * perPixel;
    // A mirrored picture shows its source from the far edge inwards.
    srcStart += mirrored ? srcSize - last : first;
    srcSize = last - first;
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, const std::string& dataDir, Log& log)
    : renderer_(renderer), atlas_(renderer, dataDir, log), text_(renderer, log) {}

void SceneDrawer::fill(const SDL_FRect& r, SDL_Color c, double angle, const SDL_FPoint* centre) {
    if (angle == 0) {
        // Plain rectangles are far cheaper than a stretched texture on software renderers.
        SDL_SetRenderDrawBlendMode(renderer_,
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Texture* w = atlas_.white();
    if (!w) return;
    tintTexture(w, c);
    SDL_RenderCopyExF(renderer_, w, nullptr, &r, angle, centre, SDL_FLIP_NONE);
}

void SceneDrawer::draw(Scene& s, const Viewport& vp) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    const SDL_Rect clip{vp.x, vp.y, vp.w, vp.h};
    SDL_RenderSetClipRect(renderer_, &clip);
    drawWorld(s, vp);
    drawWidgets(s, vp);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneDrawer::drawWorld(Scene& s, const Viewport& vp) {
    const Ref<Object> camRef = s.find("Main Camera");
    const Object* cam = camRef.get();
    const Camera fallback;
    const Camera& camera = cam && cam->camera() ? *cam->camera() : fallback;
    const Vec2 eye = cam ? cam->position().xy() : Vec2{};
    const Color bg = camera.background;
    fill({static_cast<float>(vp.x), static_cast<float>(vp.y), static_cast<float>(vp.w),
          static_cast<float>(vp.h)},
         {u8(bg.r), u8(bg.g), u8(bg.b), 255});

    struct Item {
        Object* o;
        float z;
        int order;
        std::size_t index;
    };
    std::vector<Item> items;
    const auto& objects = s.objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Object* o = objects[i].get();
        const SpriteRenderer* sr = o->sprite();
        if (!sr || !sr->enabled || o->ui() || o->removing() || !o->activeInHierarchy()) continue;
        if (sr->sprite.name.empty()) continue;  // no sprite set: nothing to show
        items.push_back({o, o->position().z, o->sortOrder, i});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.z != b.z) return a.z > b.z;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });

    const float ortho = camera.orthoSize > 0 ? camera.orthoSize : 5;
    const float ppu = static_cast<float>(vp.h) / (2 * ortho);
    const float cx = static_cast<float>(vp.x) + static_cast<float>(vp.w) / 2;
    const float cy = static_cast<float>(vp.y) + static_cast<float>(vp.h) / 2;
    for (const Item& it : items) {
        Object& o = *it.o;
        const SpriteRenderer& sr = *o.sprite();
        const SpriteFrame* f = atlas_.find(sr.sprite.name);
        const Vec2 scale = o.lossyScale();
        const Vec2 base = f ? f->worldSize() : sr.size;
        const Vec2 pivot = f ? f->pivot : Vec2{0.5f, 0.5f};
        const bool flipX = (scale.x < 0) != sr.flipX, flipY = scale.y < 0;
        const float w = std::abs(base.x * scale.x) * ppu, h = std::abs(base.y * scale.y) * ppu;
        if (w <= 0 || h <= 0) continue;
        const Vec2 p = o.position().xy();
        const float sx = cx + (p.x - eye.x) * ppu, sy = cy - (p.y - eye.y) * ppu;
        // The pivot in window pixels from the rectangle's top left, mirrored with the sprite.
        const SDL_FPoint centre{(flipX ? 1 - pivot.x : pivot.x) * w,
                                (flipY ? pivot.y : 1 - pivot.y) * h};
        SDL_FRect dst{sx - centre.x, sy - centre.y, w, h};
        // Skip what lies far outside the view (rotation can only grow it by √2).
        const float reach = std::max(w, h) * 1.5f;
        if (dst.x > static_cast<float>(vp.x + vp.w) + reach ||
            dst.x + w < static_cast<float>(vp.x) - reach ||
            dst.y > static_cast<float>(vp.y + vp.h) + reach ||
            dst.y + h < static_cast<float>(vp.y) - reach)
            continue;
        const double angle = -o.rotation();  // SDL turns clockwise
        if (f && f->texture) {
            tintTexture(f->texture, mul({255, 255, 255, 255}, sr.color));
            const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
            SDL_Rect src = f->src;
            if (angle == 0) {
                // SDL's software renderer scales the whole destination before clipping it: a
                // long ground would be stretched to tens of thousands of pixels every frame.
                clipSpan(static_cast<float>(vp.x), static_cast<float>(vp.x + vp.w), flipX, dst.x,
                         dst.w, src.x, src.w);
                clipSpan(static_cast<float>(vp.y), static_cast<float>(vp.y + vp.h), flipY, dst.y,
                         dst.h, src.y, src.h);
            }
            if (angle == 0 && flip == 0)
                SDL_RenderCopyF(renderer_, f->texture, &src, &dst);
            else
                SDL_RenderCopyExF(renderer_, f->texture, &src, &dst, angle, &centre,
                                  static_cast<SDL_RendererFlip>(flip));
        } else {
            fill(dst, mul(placeholderColour(sr.sprite.name), sr.color), angle, &centre);
        }
    }
}

void SceneDrawer::drawWidgets(Scene& s, const Viewport& vp) {
    for (Object* o : widgetsInDrawOrder(s)) {
        if (!widgetDrawn(*o)) continue;
        // A dialog dims everything drawn before it, so the question stands out and the
        // buttons behind it, which it keeps from touches, look out of reach.
        if (o->ui()->modal)
            fill({static_cast<float>(vp.x), static_cast<float>(vp.y), static_cast<float>(vp.w),
                  static_cast<float>(vp.h)},
                 kDialogDim);
        drawWidget(*o, vp);
    }
}

namespace {

// The window pixels a widget covers.
SDL_FRect widgetBox(const WidgetFrame& f, const Viewport& vp) {
    const Vec2 size = f.drawnSize();
    const Vec2 topLeft = vp.fromUi({f.center.x - size.x / 2, f.center.y + size.y / 2});
    const float k = vp.uiScale();
    return {topLeft.x, topLeft.y, size.x * k, size.y * k};
}

// The asked size of a widget's letters in window pixels: they grow with the widget's
// height scale (a panel shown at (1, 1.4) has taller letters, fitted to its width).
int textPixels(const TextLabel& t, const WidgetFrame& f, const Viewport& vp) {
    return static_cast<int>(std::lround(t.fontSize * vp.uiScale() * std::abs(f.scale.y)));
}

}  // namespace

void SceneDrawer::drawWidget(Object& o, const Viewport& vp) {
    drawWidgetImage(o, vp);
    drawWidgetText(o, vp);
}

void SceneDrawer::drawWidgetImage(const Object& o, const Viewport& vp) {
    const WidgetFrame f = widgetFrame(&o);
    const SDL_FRect box = widgetBox(f, vp);
    const Color look = buttonLook(o);
    if (const Image* img = o.image(); img && img->enabled) {
        const Color tint = times(img->color, look);
        const SpriteFrame* fr = img->sprite.name.empty() ? nullptr : atlas_.find(img->sprite.name);
        const int flip =
            (f.scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (f.scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
        if (fr && fr->texture) {
            tintTexture(fr->texture, mul({255, 255, 255, 255}, tint));
            if (flip == 0)
                SDL_RenderCopyF(renderer_, fr->texture, &fr->src, &box);
            else
                SDL_RenderCopyExF(renderer_, fr->texture, &fr->src, &box, 0, nullptr,
                                  static_cast<SDL_RendererFlip>(flip));
        } else {
            // No sprite: a plain rectangle in the image's colour; a missing one: its own colour.
            const SDL_Color base = img->sprite.name.empty() ? SDL_Color{255, 255, 255, 255}
                                                            : placeholderColour(img->sprite.name);
            fill(box, mul(base, tint));
        }
    } else if (o.button() && !o.image()) {
        // A button without a picture still needs to be seen and pressed.
        fill(box, mul({200, 200, 210, 200}, look));
    }
}

void SceneDrawer::drawWidgetText(const Object& o, const Viewport& vp) {
    const TextLabel* t = o.text();
    if (!t || !t->enabled || t->text.empty()) return;
    const WidgetFrame f = widgetFrame(&o);
    const Color c = o.image() ? t->color : times(t->color, buttonLook(o));
    text_.draw(t->text, textPixels(*t, f, vp), {u8(c.r), u8(c.g), u8(c.b), u8(c.a)},
               widgetBox(f, vp));
}

TextLayout SceneDrawer::textLayout(const Object& o, const Viewport& vp) {
    const TextLabel* t = o.text();
    if (!t || t->text.empty()) return {};
    const WidgetFrame f = widgetFrame(&o);
    return text_.layout(t->text, textPixels(*t, f, vp), widgetBox(f, vp));
}

SDL_FRect SceneDrawer::widgetRect(const Object& o, const Viewport& vp) {
    return widgetBox(widgetFrame(&o), vp);
}

}  // namespace tf
