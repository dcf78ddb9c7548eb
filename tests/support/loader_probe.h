#pragma once
/// A test component with one field of every kind the loader binds (references to objects,
/// to a host part and a list of them included), an operation and a lookup by name.
/// Registered by loader_probe.cpp; used by the loader, check and template-copy tests.

#include "host/component.h"

namespace tf {

/// A component with one field of every kind the loader binds.
class loaderprobe : public Component {
    TF_COMPONENT(loaderprobe)
public:
    bool flag = false;
    int count = 0;
    float speed = 1;
    std::string label;
    Vec2 v2;
    Vec3 v3;
    Color tint;
    SpriteName pic;
    ClipName sound;
    FrictionMaterial mat;
    Template fire;
    std::vector<SpriteName> pics;
    std::vector<ClipName> sounds;
    std::vector<float> nums;
    Ref<Object> target;
    Ref<Body> targetBody;
    std::vector<Ref<Object>> hearts;
    int hidden = 7;
    int pokes = 0;

    void describe(Fields& f) override {
        f("flag", flag)("count", count)("speed", speed)("label", label)("v2", v2)("v3", v3);
        f("tint", tint)("pic", pic)("sound", sound)("mat", mat)("fire", fire);
        f("pics", pics)("sounds", sounds)("nums", nums);
        f("target", target)("targetBody", targetBody)("hearts", hearts);
        f("hidden", hidden, FieldUse::State);
        f.op("poke", [this](int n) { pokes += n; });
        f.looksUp("kod4");
    }
};

}  // namespace tf
