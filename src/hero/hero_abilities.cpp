/*
 * Samples the four controls once a frame and runs the timed abilities as routines on the owner's
 * scene. A shot passes through shoot, shot and reload, with firetimeactive as the gate. A howl and
 * a hurt set their pose at once and leave its end to a later routine; they share the howl flags,
 * which is how a hurt can end a howl.
 */
#include "hero/hero_abilities.h"

#include "hero/hero_poses.h"
#include "host/animator.h"
#include "host/component.h"
#include "host/scene.h"

namespace tf {

void HeroControls::take(ControlState& c, const Input& in, Key k) {
    // The old value is saved before it is overwritten, because released is derived from the change
    // from held to not held.
    const bool was = c.held;
    c.held = in.keyHeld(k);
    c.pressed = in.keyDown(k);
    c.released = was && !c.held;
}

void HeroControls::read(const Input& in, long long frame) {
    // A second read in the same frame would compare held with itself and lose released. frame_
    // starts at -1, so frame 0 is still read.
    if (frame == frame_) return;
    frame_ = frame;
    take(jump, in, keys_.jump);
    take(form, in, keys_.form);
    take(fire, in, keys_.fire);
    take(howl, in, keys_.howl);
}

void HeroAbilities::describe(Fields& f) {
    f("fire", fire, FieldUse::Required);
    f("light1", light1, FieldUse::Required);
    f("fireplace", fireplace, FieldUse::State);
}

void HeroAbilities::describeFireReady(Fields& f) {
    f("firetimeactive", firetimeactive, FieldUse::State);
}

void HeroAbilities::describeHowling(Fields& f) {
    f("wolfhareketiptal", wolfhareketiptal, FieldUse::State);
}

void HeroAbilities::describePoses(Fields& f) {
    f("isHowlingBool", isHowlingBool, FieldUse::State);
    f("isHowlingBool2", isHowlingBool2, FieldUse::State);
    f("hurtingbool", hurtingbool, FieldUse::State);
}

bool HeroAbilities::shoot(Component& owner, Animator& anim, int characterNo, double delay) {
    if (characterNo != 0 || !firetimeactive) return false;
    anim.setTrigger("isAttacking"_param);
    owner.scene().routines().start(owner, shot(owner, delay));
    return true;
}

Routine HeroAbilities::shot(Component& owner, double delay) {
    // The gate stays closed through both waits: a delay of 0.2 plus the 0.3 reload gives about 0.5
    // seconds.
    firetimeactive = false;
    co_await wait(delay);
    owner.scene().instantiate(fire, fireplace->position());
    owner.scene().routines().start(owner, reload());
}

Routine HeroAbilities::reload() {
    co_await wait(kReloadSeconds);
    firetimeactive = true;
}

bool HeroAbilities::howl(Component& owner, Animator& anim, int characterNo, Vec2 velocity) {
    if (!standsStill(velocity) || characterNo != 2) return false;
    wolfhareketiptal = !wolfhareketiptal;
    // Only the toggle that closes a howl returns true, so beginning one starts no end routine.
    if (toggleHowlPose(anim, isHowlingBool, isHowlingBool2))
        owner.scene().routines().start(owner, howlEnd(anim));
    return true;
}

Routine HeroAbilities::howlEnd(Animator& anim) {
    co_await wait(kHowlEndSeconds);
    // The flags are read after the wait, so a howl begun again meanwhile keeps its pose.
    showHowlFlags(anim, isHowlingBool, isHowlingBool2);
}

void HeroAbilities::hurt(Component& owner, Animator& anim) {
    showHurtPose(anim, wolfhareketiptal, isHowlingBool, isHowlingBool2, hurtingbool);
    owner.scene().routines().start(owner, hurtEnd(anim));
}

Routine HeroAbilities::hurtEnd(Animator& anim) {
    co_await wait(kHurtSeconds);
    endHurtPose(anim, hurtingbool);
}

}  // namespace tf
