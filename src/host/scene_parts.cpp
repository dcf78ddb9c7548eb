// The host parts of an object in scene data: body, colliders, sprite, animator, audio,
// button (with its bindings), text, image, ui, camera, light.
#include "host/animator.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/game.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/scene_build.h"
#include "host/sprite.h"
#include "host/text_table.h"
#include "host/widgets.h"

namespace tf::loading {

namespace {

void readBindings(Context& ctx, Object& o, Object* copyRoot, const std::string& key, const json& j,
                  std::vector<Binding>& out) {
    const std::string where = o.path();
    if (!j.is_array()) {
        ctx.error(where, "button." + key + ": expected an array of bindings, got " + jsonKind(j));
        return;
    }
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string part = "button." + key + "[" + std::to_string(i) + "]";
        Binding& b = out[i];
        const json& e = j[i];
        if (!e.is_object()) {
            ctx.error(where,
                      part + ": expected {\"target\", \"component\", \"operation\", \"arg\"}");
            continue;
        }
        Reader r(ctx, where, part, e);
        r.key("target",
              [&](const json& v, std::string& err) { return readName(v, b.target, err); });
        r.key("component",
              [&](const json& v, std::string& err) { return readString(v, b.component, err); });
        r.key("operation",
              [&](const json& v, std::string& err) { return readString(v, b.operation, err); });
        r.key("arg", [&](const json& v, std::string& err) { return readInt(v, b.arg, err); });
        r.finish();
        if (b.component.empty() || b.operation.empty()) {
            ctx.error(where, part + ": a binding needs \"component\" and \"operation\"");
            continue;
        }
        ctx.bindings.push_back({&b, &o, copyRoot, where + ": " + part});
    }
}

void readCollider(Context& ctx, Object& o, const json& c, std::size_t index) {
    const std::string where = o.path();
    const std::string part = "colliders[" + std::to_string(index) + "]";
    if (!c.is_object()) {
        ctx.error(where, part + ": expected an object, got " + jsonKind(c));
        return;
    }
    auto col = std::make_unique<Collider>();
    Collider& k = *col;
    Reader r(ctx, where, part, c);
    r.key("shape", [&](const json& v, std::string& err) {
        return readChoice<ShapeKind>(v,
                                     {{"box", ShapeKind::Box},
                                      {"circle", ShapeKind::Circle},
                                      {"capsule", ShapeKind::Capsule},
                                      {"polygon", ShapeKind::Polygon}},
                                     k.shape, err);
    });
    r.key("size", [&](const json& v, std::string& err) {
        return readVec2In(v, k.size, kExtentRange, err);
    });
    r.key("radius", [&](const json& v, std::string& err) {
        return readFloatIn(v, k.radius, kExtentRange, err);
    });
    r.key("points", [&](const json& v, std::string& err) {
        if (!v.is_array() || v.size() < 3 || v.size() > 8) {
            err = "expected 3 to 8 points [[x, y], ...]";
            return false;
        }
        k.points.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!readVec2In(v[i], k.points[i], kExtentRange, err)) {
                err += " (point " + std::to_string(i) + ")";
                return false;
            }
        return true;
    });
    r.key("offset", [&](const json& v, std::string& err) {
        Vec2 off;
        if (!readVec2In(v, off, kCoordinateRange, err)) return false;
        k.setOffset(off);
        return true;
    });
    r.key("trigger",
          [&](const json& v, std::string& err) { return readBool(v, k.isTrigger, err); });
    r.key("enabled", [&](const json& v, std::string& err) {
        bool on = true;
        if (!readBool(v, on, err)) return false;
        k.setEnabled(on);
        return true;
    });
    r.key("material", [&](const json& v, std::string& err) {
        std::string name;
        FrictionMaterial m;
        if (!readString(v, name, err) || !ctx.state.material(name, m, err)) return false;
        k.setMaterial(m);
        return true;
    });
    r.finish();
    o.addCollider(std::move(col));
}

/// Checks that `j` is an object before its keys are read.
bool partObject(Context& ctx, const std::string& where, const char* part, const json& j) {
    if (j.is_object()) return true;
    ctx.error(where, std::string(part) + ": expected an object, got " + jsonKind(j));
    return false;
}

// Reads an asset name and remembers it for the asset check of `--check`.
auto assetName(Context& ctx, const std::string& where, const char* field, const char* kind,
               std::string& name) {
    return [&ctx, &where, field, kind, &name](const json& v, std::string& e) {
        if (!readName(v, name, e)) return false;
        if (!name.empty())
            ctx.report.assets.push_back({ctx.file + ": " + where + ": " + field, kind, name});
        return true;
    };
}

}  // namespace

void readParts(Context& ctx, Object& o, Object* copyRoot, Reader& r) {
    const std::string where = o.path();
    r.key("body", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "body", j)) return true;
        Body& b = o.addBody();
        Reader p(ctx, where, "body", j);
        p.key("type", [&](const json& v, std::string& e) {
            return readChoice<BodyType>(v,
                                        {{"static", BodyType::Static},
                                         {"kinematic", BodyType::Kinematic},
                                         {"dynamic", BodyType::Dynamic}},
                                        b.type, e);
        });
        p.key("mass",
              [&](const json& v, std::string& e) { return readFloatIn(v, b.mass, kMassRange, e); });
        p.key("gravityScale", [&](const json& v, std::string& e) {
            float g = 1;
            if (!readFloatIn(v, g, kGravityScaleRange, e)) return false;
            b.setGravityScale(g);
            return true;
        });
        p.key("velocity", [&](const json& v, std::string& e) {
            Vec2 vel;
            if (!readVec2In(v, vel, kVelocityRange, e)) return false;
            b.setVelocity(vel);
            return true;
        });
        p.key("fixedRotation",
              [&](const json& v, std::string& e) { return readBool(v, b.fixedRotation, e); });
        p.key("bullet", [&](const json& v, std::string& e) { return readBool(v, b.bullet, e); });
        p.key("linearDamping", [&](const json& v, std::string& e) {
            return readFloatIn(v, b.linearDamping, kDampingRange, e);
        });
        p.finish();
        return true;
    });
    r.key("colliders", [&](const json& j, std::string& err) {
        if (!j.is_array()) {
            err = "expected an array of colliders, got " + jsonKind(j);
            return false;
        }
        for (std::size_t i = 0; i < j.size(); ++i) readCollider(ctx, o, j[i], i);
        return true;
    });
    r.key("sprite", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "sprite", j)) return true;
        SpriteRenderer& s = o.addSprite();
        Reader p(ctx, where, "sprite", j);
        p.key("sprite", assetName(ctx, where, "sprite.sprite", "sprite", s.sprite.name));
        p.key("color", [&](const json& v, std::string& e) { return readColor(v, s.color, e); });
        p.key("enabled", [&](const json& v, std::string& e) { return readBool(v, s.enabled, e); });
        p.key("flipX", [&](const json& v, std::string& e) { return readBool(v, s.flipX, e); });
        p.key("size", [&](const json& v, std::string& e) { return readVec2(v, s.size, e); });
        p.finish();
        return true;
    });
    r.key("animator", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "animator", j)) return true;
        Animator& a = o.addAnimator();
        Reader p(ctx, where, "animator", j);
        p.key("controller",
              assetName(ctx, where, "animator.controller", "controller", a.controllerName));
        p.key("enabled", [&](const json& v, std::string& e) { return readBool(v, a.enabled, e); });
        p.finish();
        return true;
    });
    r.key("audio", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "audio", j)) return true;
        AudioSource& a = o.addAudio();
        Reader p(ctx, where, "audio", j);
        p.key("clip", assetName(ctx, where, "audio.clip", "clip", a.clip.name));
        p.key("volume", [&](const json& v, std::string& e) {
            float vol = 1;
            if (!readFloat(v, vol, e)) return false;
            a.setVolume(vol);
            return true;
        });
        p.key("loop", [&](const json& v, std::string& e) { return readBool(v, a.loop, e); });
        p.key("playOnStart",
              [&](const json& v, std::string& e) { return readBool(v, a.playOnAwake, e); });
        p.finish();
        return true;
    });
    r.key("button", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "button", j)) return true;
        Button& b = o.addButton();
        Reader p(ctx, where, "button", j);
        p.key("interactable",
              [&](const json& v, std::string& e) { return readBool(v, b.interactable, e); });
        p.key("draggable",
              [&](const json& v, std::string& e) { return readBool(v, b.draggable, e); });
        p.key("slideIn", [&](const json& v, std::string& e) { return readBool(v, b.slideIn, e); });
        p.key("holdKey", [&](const json& v, std::string& e) { return readKeys(v, b.holdKeys, e); });
        p.key("axis",
              [&](const json& v, std::string& e) { return readFloatIn(v, b.axis, kAxisRange, e); });
        for (const char* k : {"onClick", "onDown", "onUp", "onDrag"}) {
            const std::string key = k;
            std::vector<Binding>& list = key == "onClick"  ? b.onClick
                                         : key == "onDown" ? b.onDown
                                         : key == "onUp"   ? b.onUp
                                                           : b.onDrag;
            p.key(k, [&](const json& v, std::string&) {
                readBindings(ctx, o, copyRoot, k, v, list);
                return true;
            });
        }
        p.finish();
        return true;
    });
    r.key("text", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "text", j)) return true;
        TextLabel& t = o.addText();
        Reader p(ctx, where, "text", j);
        p.key("text", [&](const json& v, std::string& e) { return readString(v, t.text, e); });
        p.key("key", [&](const json& v, std::string& e) { return readName(v, t.key, e); });
        p.key("fontSize",
              [&](const json& v, std::string& e) { return readFloat(v, t.fontSize, e); });
        p.key("color", [&](const json& v, std::string& e) { return readColor(v, t.color, e); });
        p.key("enabled", [&](const json& v, std::string& e) { return readBool(v, t.enabled, e); });
        p.finish();
        if (!t.key.empty()) {
            ctx.report.textKeys.push_back({ctx.file + ": " + where + ": text.key", t.key});
            // A key the player's table lacks keeps the words written beside it.
            if (const std::string* words = ctx.scene.game().texts().find(t.key)) t.text = *words;
        }
        return true;
    });
    r.key("image", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "image", j)) return true;
        Image& im = o.addImage();
        Reader p(ctx, where, "image", j);
        p.key("sprite", assetName(ctx, where, "image.sprite", "sprite", im.sprite.name));
        p.key("enabled", [&](const json& v, std::string& e) { return readBool(v, im.enabled, e); });
        p.key("color", [&](const json& v, std::string& e) { return readColor(v, im.color, e); });
        p.finish();
        return true;
    });
    r.key("ui", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "ui", j)) return true;
        UiRect& u = o.addUi();
        Reader p(ctx, where, "ui", j);
        p.key("anchor", [&](const json& v, std::string& e) { return readVec2(v, u.anchor, e); });
        p.key("offset", [&](const json& v, std::string& e) { return readVec2(v, u.offset, e); });
        p.key("size", [&](const json& v, std::string& e) { return readVec2(v, u.size, e); });
        p.key("fill", [&](const json& v, std::string& e) { return readBool(v, u.fill, e); });
        p.key("touchOnly",
              [&](const json& v, std::string& e) { return readBool(v, u.touchOnly, e); });
        p.key("modal", [&](const json& v, std::string& e) { return readBool(v, u.modal, e); });
        p.finish();
        return true;
    });
    r.key("camera", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "camera", j)) return true;
        Camera& c = o.addCamera();
        Reader p(ctx, where, "camera", j);
        p.key("orthoSize",
              [&](const json& v, std::string& e) { return readFloat(v, c.orthoSize, e); });
        p.key("aspect", [&](const json& v, std::string& e) { return readFloat(v, c.aspect, e); });
        p.key("background",
              [&](const json& v, std::string& e) { return readColor(v, c.background, e); });
        p.key("darkness", [&](const json& v, std::string& e) {
            return readFloatIn(v, c.darkness, kUnitRange, e);
        });
        p.key("darkColor",
              [&](const json& v, std::string& e) { return readColor(v, c.darkColor, e); });
        p.key("main", [&](const json& v, std::string& e) { return readBool(v, c.main, e); });
        p.finish();
        return true;
    });
    r.key("light", [&](const json& j, std::string& err) {
        if (!partObject(ctx, where, "light", j)) return true;
        Light& l = o.addLight();
        Reader p(ctx, where, "light", j);
        p.key("radius", [&](const json& v, std::string& e) {
            return readFloatIn(v, l.radius, kExtentRange, e);
        });
        p.key("color", [&](const json& v, std::string& e) { return readColor(v, l.color, e); });
        p.key("strength", [&](const json& v, std::string& e) {
            return readFloatIn(v, l.strength, kUnitRange, e);
        });
        p.key("enabled", [&](const json& v, std::string& e) { return readBool(v, l.enabled, e); });
        p.finish();
        return true;
    });
}

}  // namespace tf::loading
