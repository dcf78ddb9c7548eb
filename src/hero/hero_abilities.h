#pragma once
/// The form abilities every hero shares: the wizard's fire, the wolf's howl and the
/// wolf's light, and the hurt pose that ends a howl. A part of each hero controller
/// (`anakarakterkontrol`, `sonanakarakterkontrol`, `Anakarakterkontrol2`), not a component: the
/// controller lists the fields in its own field list under these flat names, decides when an
/// ability is asked for (a touch operation, a key going down) and what else holds it back (death),
/// and owns the routines the part starts.
///
/// `HeroControls` is the control state the keyboard-driven heroes read once per frame.

#include "host/fields.h"
#include "host/input.h"
#include "host/math.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/routine.h"
#include "host/template.h"

namespace tf {

class Animator;
class Component;

/// One control in one frame.
struct ControlState {
    bool held = false;      ///< down in this frame
    bool pressed = false;   ///< went down in this frame
    bool released = false;  ///< was held in the frame before and is not any more
};

/// The keys of a keyboard-driven hero, read once per frame (`read`).
class HeroControls {
public:
    struct Keys {
        Key jump = Key::Space;
        Key form = Key::R;
        Key fire = Key::E;
        Key howl = Key::Y;
    };

    explicit HeroControls(Keys keys) : keys_(keys) {}

    /// Takes the state of every key in frame `frame` (`Time::frameCount`); later calls in
    /// the same frame keep what the first one took.
    void read(const Input& in, long long frame);

    ControlState jump, form, fire, howl;

private:
    static void take(ControlState& c, const Input& in, Key k);
    Keys keys_;
    long long frame_ = -1;
};

class HeroAbilities {
public:
    /// Seconds from the projectile's leaving to the next shot being taken.
    static constexpr double kReloadSeconds = 0.3;
    /// Seconds from the end of a howl to the animator's going back.
    static constexpr double kHowlEndSeconds = 0.3;
    /// Below this speed (each axis, units per second) the wolf stands still enough to howl.
    static constexpr float kStillSpeed = 0.01f;
    /// Seconds the hurt pose shows.
    static constexpr double kHurtSeconds = 0.6;

    /// The fire projectile (scene data).
    Template fire;
    /// The wolf's light (scene data).
    Ref<Object> light1;
    /// Where the projectile is made; the controller finds it by name at its start call.
    Ref<Object> fireplace;
    /// The wizard may shoot.
    bool firetimeactive = true;
    /// The wolf howls: the controller freezes running, jumping, form change and facing.
    bool wolfhareketiptal = false;
    bool isHowlingBool = false;
    bool isHowlingBool2 = false;
    /// The hurt pose is showing.
    bool hurtingbool = false;

    /// "fire", "light1", "fireplace", in that order.
    void describe(Fields& f);
    /// The other fields one by one, for the controllers that list them among others.
    void describeFireReady(Fields& f);
    void describeHowling(Fields& f);
    /// "isHowlingBool", "isHowlingBool2", "hurtingbool".
    void describePoses(Fields& f);

    /// The wizard's shot: the trigger "isAttacking", and the projectile made at
    /// `fireplace` `delay` seconds later (even if the hero died or changed form
    /// meanwhile); the next shot is taken `kReloadSeconds` after that. Only in form 0
    /// and while `firetimeactive`; returns whether it shot.
    bool shoot(Component& owner, Animator& anim, int characterNo, double delay);

    /// Whether a body moving at `v` stands still enough to howl.
    static bool standsStill(Vec2 v) {
        return v.x < kStillSpeed && v.y > -kStillSpeed && v.y < kStillSpeed;
    }
    /// Starts or ends the wolf's howl (the pose of hero_poses.h); only in form 2 and
    /// standing still. Returns whether it did.
    bool howl(Component& owner, Animator& anim, int characterNo, Vec2 velocity);

    /// The hurt pose (hero_poses.h), which ends a running howl, for `kHurtSeconds`.
    void hurt(Component& owner, Animator& anim);

    /// The light shows exactly for the wolf.
    void showLight(int characterNo) { light1->setActive(characterNo == 2); }

private:
    Routine shot(Component& owner, double delay);
    Routine reload();
    Routine howlEnd(Animator& anim);
    Routine hurtEnd(Animator& anim);
};

}  // namespace tf
