#pragma once
/// The small flying monster: invisible and frozen until the hero enters the level's
/// wake-up area ("MakeMonsterActive"), then visible and flying along x; one hit of the
/// hero's fire drops it (gravity scale 4, polygon collider off) and removes it 3 s later.
/// Touching "etraf" scenery turns its polygon collider into an area until it leaves one.
///
/// The horizontal velocity is set from the frame time: 1600 × frame time units per
/// second, so it flies faster at lower frame rates.

#include "host/body.h"
#include "host/component.h"

namespace tf {

class Collider;

class smallflyingmonsterscript : public Component {
    TF_COMPONENT(smallflyingmonsterscript)

public:
    void describe(Fields& f) override;
    void start() override;
    void frame() override;
    void contactBegin(Object& other) override;
    void areaLeave(Object& other) override;

    /// 1 = awake. Set by the wake-up area, never cleared; scene data may start it at 1.
    int active = 0;
    /// 1 flies toward −x (left), −1 toward +x (right).
    int yon = 1;

private:
    Routine dead();
    /// The object's polygon collider; throws a missing-reference error when it has none.
    Collider& polygon() const;

    Ref<Body> fizik;
    int stop = 1;
    Ref<Object> makeactiveobject;
    bool onetime = true;
    int cc = 1;
};

}  // namespace tf
