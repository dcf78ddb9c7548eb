#pragma once
/// The zombie: lies dormant without gravity and with its solid box collider off (so it
/// cannot be hit) until the hero enters its activation zone (`zombiemakeactive` on
/// `zombieactive`); then rises for 2 s at 300 × frame time, takes gravity 10 and its
/// collider, and follows the hero ("anakarakter", found by name) at 400 × frame time
/// for the rest of the level. One fire hit kills it; it is removed 2.4 s after the
/// first frame call that follows the hit.
///
/// Its solid box collider must be the first collider of its object.

#include "host/animator.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/component.h"

namespace tf {

class zombiealani;
class zombiemakeactive;

class zombieControllScript : public Component {
    TF_COMPONENT(zombieControllScript)

public:
    /// Seconds spent rising.
    float time = 0;
    Ref<Body> fizik;
    /// The solid box collider, off while dormant and rising.
    Ref<Collider> colliderim;
    /// The hero, found by name at the start call.
    Ref<Object> anakarakter;
    /// The attack zone (scene data).
    Ref<zombiealani> zombieAlaniObject;
    Ref<Animator> animator;
    /// The activation zone (scene data).
    Ref<zombiemakeactive> zombieactive;
    bool isAttacking = false;
    bool isWalking = true;
    /// Set by a fire hit, consumed by the next frame call.
    bool die = false;
    bool isDeading = false;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;
    void contactBegin(Object& other) override;

private:
    void followingFunction();
    void animationControll();
    Routine diefunction();
    Routine dietime();
};

}  // namespace tf
