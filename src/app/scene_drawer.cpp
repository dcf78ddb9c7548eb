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
    : renderer_(renderer),
      atlas_(renderer, dataDir, log),
      text_(renderer, log),
      darkness_(renderer, log),
      stretched_(renderer) {}

void SceneDrawer::fill(const SDL_FRect& r, SDL_Color c, DrawList& out, double angle,
                       const SDL_FPoint* centre) {
    DrawStep step;
    step.dst = r;
    step.colour = c;
    if (angle == 0) {
        // Plain rectangles are far cheaper than a stretched texture on software renderers.
        out.steps.push_back(step);
        return;
    }
    SDL_Texture* w = atlas_.white();
    if (!w) return;
    step.kind = DrawStep::Kind::Picture;
    step.texture = w;
    step.angle = angle;
    if (centre) step.centre = *centre;
    out.steps.push_back(step);
}

float SceneDrawer::drawnParallax(float parallax, bool reduceMotion) {
    const float p = std::clamp(parallax, 0.0f, 1.0f);
    // Halving the layer's slide against the world keeps the sense of depth while the
    // screen moves less in places a player's eye is not following.
    return reduceMotion ? (1 + p) / 2 : p;
}

void SceneDrawer::draw(Scene& s, const Viewport& vp) {
    collect(s, vp, scratch_);
    render(scratch_);
}

void SceneDrawer::collect(Scene& s, const Viewport& vp, DrawList& out) {
    out.clear();
    out.clip = {vp.x, vp.y, vp.w, vp.h};
    collectWorld(s, vp, out);
    const float left = static_cast<float>(vp.x), top = static_cast<float>(vp.y),
                right = static_cast<float>(vp.x + vp.w), bottom = static_cast<float>(vp.y + vp.h);
    for (Object* o : widgetsInDrawOrder(s)) {
        if (!widgetDrawn(*o)) continue;
        // A dialog dims everything drawn before it, so the question stands out and the
        // buttons behind it, which it keeps from touches, look out of reach.
        if (o->ui()->modal) fill({left, top, right - left, bottom - top}, kDialogDim, out);
        // Nothing of a widget wholly outside the view could show (the frame is clipped to
        // it): the menu's other pages, waiting beside the screen to slide in, hold dozens
        // of texts and pictures that are then neither set nor decoded.
        const SDL_FRect box = widgetRect(*o, vp);
        if (box.x >= right || box.y >= bottom || box.x + box.w <= left || box.y + box.h <= top)
            continue;
        collectWidgetImage(*o, vp, out);
        collectWidgetText(*o, vp, out);
    }
}

void SceneDrawer::collectPortraitNotice(int w, int h, const std::string& turn,
                                        const std::string& why, DrawList& out) {
    out.clear();
    out.clip = {0, 0, w, h};
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    fill({0, 0, fw, fh}, {23, 28, 56, 255}, out);  // the menu's own blue
    // A phone lying on its side, drawn as an outline with its screen lit.
    const float pw = fw * 0.5f, ph = pw * 0.5f, line = std::max(2.0f, pw / 40);
    const float px = (fw - pw) / 2, py = fh * 0.42f - ph / 2;
    const SDL_Color body{240, 200, 90, 255}, lit{60, 90, 150, 255};
    fill({px, py, pw, ph}, body, out);
    fill({px + line * 3, py + line * 2, pw - line * 6, ph - line * 4}, lit, out);
    fill({px + line, py + ph / 2 - line * 2, line, line * 4}, {23, 28, 56, 255}, out);
    const auto text = [&](const std::string& what, float size, float top, float height) {
        DrawStep step;
        step.kind = DrawStep::Kind::Text;
        step.dst = {fw * 0.05f, top, fw * 0.9f, height};
        step.colour = {250, 240, 210, 255};
        step.textSize = static_cast<int>(std::lround(size));
        step.text = what;
        out.steps.push_back(std::move(step));
    };
    text(turn, fw / 11, fh * 0.42f + ph / 2 + fh * 0.04f, fw / 6);
    text(why, fw / 22, fh * 0.42f + ph / 2 + fh * 0.04f + fw / 6, fw / 5);
}

void SceneDrawer::render(const DrawList& list) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    SDL_RenderSetClipRect(renderer_, &list.clip);
    play(list.steps);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneDrawer::play(const std::vector<DrawStep>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const DrawStep& d = steps[i];
        switch (d.kind) {
            case DrawStep::Kind::Rect:
                SDL_SetRenderDrawBlendMode(
                    renderer_, d.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, d.colour.r, d.colour.g, d.colour.b, d.colour.a);
                SDL_RenderFillRectF(renderer_, &d.dst);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                break;
            case DrawStep::Kind::Picture: {
                if (!d.texture) break;
                tintTexture(d.texture, d.colour);
                // The texture is the whole sheet's: each step says how it is laid down.
                SDL_SetTextureBlendMode(d.texture,
                                        d.copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                const SDL_Rect* src = d.src.w > 0 && d.src.h > 0 ? &d.src : nullptr;
                if (d.angle == 0 && d.flip == 0)
                    SDL_RenderCopyF(renderer_, d.texture, src, &d.dst);
                else
                    SDL_RenderCopyExF(renderer_, d.texture, src, &d.dst, d.angle, &d.centre,
                                      static_cast<SDL_RendererFlip>(d.flip));
                break;
            }
            case DrawStep::Kind::Text:
                text_.draw(d.text, d.textSize, d.colour, d.dst);
                break;
            case DrawStep::Kind::Darkness: {
                std::size_t n = 0;
                while (i + 1 + n < steps.size() && steps[i + 1 + n].kind == DrawStep::Kind::Light)
                    ++n;
                darkness_.draw(d, n > 0 ? &steps[i + 1] : nullptr, n);
                i += n;
                break;
            }
            case DrawStep::Kind::Light:
                break;  // drawn with the darkness before it
        }
    }
}

void SceneDrawer::collectWorld(Scene& s, const Viewport& vp, DrawList& out) {
    const Object* cam = s.mainCamera();
    const Camera fallback;
    const Camera& camera = cam && cam->camera() ? *cam->camera() : fallback;
    const Vec2 eye = cam ? cam->position().xy() : Vec2{};
    const Color bg = camera.background;
    fill({static_cast<float>(vp.x), static_cast<float>(vp.y), static_cast<float>(vp.w),
          static_cast<float>(vp.h)},
         {u8(bg.r), u8(bg.g), u8(bg.b), 255}, out);

    struct Item {
        const Object* o;
        float z;
        int order;
        std::size_t index;
        bool ghost = false;
    };
    std::vector<Item> items;
    auto shown = [](const Object& o) {
        const SpriteRenderer* sr = o.sprite();
        // No sprite set: nothing to show.
        return sr && sr->enabled && !o.ui() && !o.removing() && o.activeInHierarchy() &&
               !sr->sprite.name.empty();
    };
    const auto& objects = s.objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Object* o = objects[i].get();
        if (shown(*o)) items.push_back({o, o->position().z, o->sortOrder, i});
    }
    // The ghost comes just before the player's own sprites of its depth and order, so
    // that the player's hero is drawn over it where the two meet.
    if (ghost_) {
        std::vector<const Object*> open{ghost_};
        while (!open.empty()) {
            const Object* o = open.back();
            open.pop_back();
            if (shown(*o)) items.push_back({o, o->position().z, o->sortOrder, 0, true});
            for (const Object* c : o->children()) open.push_back(c);
        }
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.z != b.z) return a.z > b.z;
        if (a.order != b.order) return a.order < b.order;
        if (a.ghost != b.ghost) return a.ghost;
        return a.index < b.index;
    });

    // The view keeps its height whatever the shape: a wider picture shows more world.
    const float ortho = camera.orthoSize > 0 ? camera.orthoSize : 5;
    const float ppu = static_cast<float>(vp.h) / (2 * ortho);
    const float cx = static_cast<float>(vp.x) + static_cast<float>(vp.w) / 2;
    const float cy = static_cast<float>(vp.y) + static_cast<float>(vp.h) / 2;
    for (const Item& it : items) {
        const Object& o = *it.o;
        const SpriteRenderer& sr = *o.sprite();
        const SpriteFrame* f = frameFor(sr.sprite.name);
        const Vec2 scale = o.lossyScale();
        const Vec2 base = f ? f->worldSize() : sr.size;
        const Vec2 pivot = f ? f->pivot : Vec2{0.5f, 0.5f};
        const bool flipX = (scale.x < 0) != sr.flipX, flipY = scale.y < 0;
        const float w = std::abs(base.x * scale.x) * ppu, h = std::abs(base.y * scale.y) * ppu;
        if (w <= 0 || h <= 0) continue;
        const Vec2 p = o.position().xy();
        // A backdrop layer sees only its share of the camera's motion.
        const float follow = o.parallax == 1 ? 1 : drawnParallax(o.parallax, comfort_.reduceMotion);
        const float sx = cx + (p.x - eye.x * follow) * ppu, sy = cy - (p.y - eye.y * follow) * ppu;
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
            DrawStep step;
            step.kind = DrawStep::Kind::Picture;
            step.texture = f->texture;
            step.colour = mul(it.ghost ? kGhostTint : SDL_Color{255, 255, 255, 255}, sr.color);
            step.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
            step.src = f->src;
            step.copy = f->opaque && step.colour.a == 255;
            if (angle == 0 && stretched_.on()) {
                // Stretched once to its drawn size, a big picture is then only copied.
                const int iw = static_cast<int>(std::lround(w)),
                          ih = static_cast<int>(std::lround(h));
                if (SDL_Texture* t = stretched_.get(f->texture, f->src, iw, ih, step.colour)) {
                    step.texture = t;
                    step.colour = {255, 255, 255, 255};  // in the picture now
                    step.src = {0, 0, iw, ih};
                    dst.w = static_cast<float>(iw);
                    dst.h = static_cast<float>(ih);
                }
            }
            if (angle == 0) {
                // SDL's software renderer scales the whole destination before clipping it: a
                // long ground would be stretched to tens of thousands of pixels every frame.
                clipSpan(static_cast<float>(vp.x), static_cast<float>(vp.x + vp.w), flipX, dst.x,
                         dst.w, step.src.x, step.src.w);
                clipSpan(static_cast<float>(vp.y), static_cast<float>(vp.y + vp.h), flipY, dst.y,
                         dst.h, step.src.y, step.src.h);
            }
            step.dst = dst;
            step.angle = angle;
            step.centre = centre;
            out.steps.push_back(step);
        } else {
            SDL_Color c = mul(placeholderColour(sr.sprite.name), sr.color);
            if (it.ghost) c.a = static_cast<Uint8>(c.a * kGhostTint.a / 255);
            fill(dst, c, out, angle, &centre);
        }
        if (comfort_.shapes && o.name == kMarkedHero && !it.ghost)
            collectFormMark(o, {sx - centre.x, sy - centre.y, w, h}, ppu, out);
    }
    collectDarkness(s, camera, eye, vp, out);
}

void SceneDrawer::collectDarkness(Scene& s, const Camera& camera, Vec2 eye, const Viewport& vp,
                                  DrawList& out) {
    if (!(camera.darkness > 0)) return;
    const float k = std::clamp(camera.darkness, 0.0f, 1.0f);
    const Color c = camera.darkColor;
    DrawStep dark;
    dark.kind = DrawStep::Kind::Darkness;
    dark.dst = {static_cast<float>(vp.x), static_cast<float>(vp.y), static_cast<float>(vp.w),
                static_cast<float>(vp.h)};
    // What a white world becomes: from white (no darkness) to the dark's own colour.
    dark.colour = {u8(1 - k + k * c.r), u8(1 - k + k * c.g), u8(1 - k + k * c.b), 255};
    out.steps.push_back(dark);

    const float ortho = camera.orthoSize > 0 ? camera.orthoSize : 5;
    const float ppu = static_cast<float>(vp.h) / (2 * ortho);
    const float cx = static_cast<float>(vp.x) + static_cast<float>(vp.w) / 2;
    const float cy = static_cast<float>(vp.y) + static_cast<float>(vp.h) / 2;
    for (const auto& owned : s.objects()) {
        const Object& o = *owned;
        const Light* l = o.light();
        if (!l || !l->enabled || !(l->strength > 0) || !(l->radius > 0) || o.removing() ||
            !o.activeInHierarchy())
            continue;
        const float r = l->radius * ppu;
        const Vec2 p = o.position().xy();
        const float sx = cx + (p.x - eye.x) * ppu, sy = cy - (p.y - eye.y) * ppu;
        if (sx + r < dark.dst.x || sx - r > dark.dst.x + dark.dst.w || sy + r < dark.dst.y ||
            sy - r > dark.dst.y + dark.dst.h)
            continue;
        DrawStep step;
        step.kind = DrawStep::Kind::Light;
        step.dst = {sx - r, sy - r, 2 * r, 2 * r};
        step.colour = {u8(l->color.r), u8(l->color.g), u8(l->color.b), u8(l->strength)};
        out.steps.push_back(step);
    }
}

const SpriteFrame* SceneDrawer::frameFor(const std::string& sprite) {
    if (!comfort_.shapes) return atlas_.find(sprite);
    return atlas_.find(shapedSprite(sprite));
}

void SceneDrawer::collectFormMark(const Object& hero, const SDL_FRect& dst, float ppu,
                                  DrawList& out) {
    const FormMark mark = formMark(hero.sprite()->sprite.name);
    const SpriteFrame* f = mark.sprite ? atlas_.find(mark.sprite) : nullptr;
    if (!f || !f->texture) return;
    // Over the hero's head, a little clear of it, upright whatever the hero does.
    const Vec2 size = f->worldSize();
    const float w = size.x * ppu, h = size.y * ppu;
    const float top = dst.y + mark.drop * dst.h;
    DrawStep step;
    step.kind = DrawStep::Kind::Picture;
    step.texture = f->texture;
    step.src = f->src;
    step.colour = {255, 255, 255, 255};
    step.dst = {dst.x + dst.w / 2 - w / 2, top - h - 0.15f * ppu, w, h};
    out.steps.push_back(step);
}

namespace {

// The window pixels a widget covers.
SDL_FRect widgetBox(const WidgetFrame& f, const Viewport& vp) {
    const Vec2 size = f.drawnSize();
    const Vec2 topLeft = vp.fromUi({f.center.x - size.x / 2, f.center.y + size.y / 2});
    const float k = vp.uiScale();
    return {topLeft.x, topLeft.y, size.x * k, size.y * k};
}

}  // namespace

// The asked size of a widget's letters in window pixels: they grow with the widget's
// height scale (a panel shown at (1, 1.4) has taller letters, fitted to its width).
int SceneDrawer::textPixels(const Object& o, const Viewport& vp) const {
    const WidgetFrame f = widgetFrame(&o, vp.ui);
    const float step = comfort_.largerText ? kLargerTextStep : 1.0f;
    return static_cast<int>(
        std::lround(o.text()->fontSize * step * vp.uiScale() * std::abs(f.scale.y)));
}

void SceneDrawer::collectWidgetImage(const Object& o, const Viewport& vp, DrawList& out) {
    const WidgetFrame f = widgetFrame(&o, vp.ui);
    const SDL_FRect box = widgetBox(f, vp);
    const Color look = buttonLook(o);
    if (const Image* img = o.image(); img && img->enabled) {
        const Color tint = times(img->color, look);
        const SpriteFrame* fr = img->sprite.name.empty() ? nullptr : frameFor(img->sprite.name);
        if (fr && fr->texture) {
            DrawStep step;
            step.kind = DrawStep::Kind::Picture;
            step.texture = fr->texture;
            step.src = fr->src;
            step.dst = box;
            step.colour = mul({255, 255, 255, 255}, tint);
            step.flip =
                (f.scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (f.scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
            out.steps.push_back(step);
        } else {
            // No sprite: a plain rectangle in the image's colour; a missing one: its own colour.
            const SDL_Color base = img->sprite.name.empty() ? SDL_Color{255, 255, 255, 255}
                                                            : placeholderColour(img->sprite.name);
            fill(box, mul(base, tint), out);
        }
    } else if (o.button() && !o.image()) {
        // A button without a picture still needs to be seen and pressed.
        fill(box, mul({200, 200, 210, 200}, look), out);
    }
}

void SceneDrawer::collectWidgetText(const Object& o, const Viewport& vp, DrawList& out) {
    const TextLabel* t = o.text();
    if (!t || !t->enabled || t->text.empty()) return;
    const WidgetFrame f = widgetFrame(&o, vp.ui);
    const Color c = o.image() ? t->color : times(t->color, buttonLook(o));
    DrawStep step;
    step.kind = DrawStep::Kind::Text;
    step.dst = widgetBox(f, vp);
    step.colour = {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
    step.textSize = textPixels(o, vp);
    step.text = t->text;
    out.steps.push_back(std::move(step));
}

void SceneDrawer::drawWidgetImage(const Object& o, const Viewport& vp) {
    scratch_.clear();
    collectWidgetImage(o, vp, scratch_);
    play(scratch_.steps);
}

void SceneDrawer::drawWidgetText(const Object& o, const Viewport& vp) {
    scratch_.clear();
    collectWidgetText(o, vp, scratch_);
    play(scratch_.steps);
}

TextLayout SceneDrawer::textLayout(const Object& o, const Viewport& vp) {
    const TextLabel* t = o.text();
    if (!t || t->text.empty()) return {};
    const WidgetFrame f = widgetFrame(&o, vp.ui);
    return text_.layout(t->text, textPixels(o, vp), widgetBox(f, vp));
}

SDL_FRect SceneDrawer::widgetRect(const Object& o, const Viewport& vp) {
    return widgetBox(widgetFrame(&o, vp.ui), vp);
}

}  // namespace tf
