/*
 * Turns flips of the hit receiver's flag into lost hearts and drives the flyer's facing and
 * animation. start() takes the flag's current value as the baseline, and each frame polls it
 * first, so a death found there already stops the facing and animation of that frame. The area
 * callbacks only set isAttacking, which animasyonkontrol() reads. Hiding the hearts and the final
 * removal run as timed routines beside the frames.
 */
#include "enemies/boss_and_air/EnemyGFX.h"

#include "host/game.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(EnemyGFX);

namespace {
// Below this desired x speed the flyer keeps its facing.
constexpr float kFacingThreshold = 0.01f;
constexpr float kScale = 2;
constexpr float kSinkingGravity = 0.1f;
}  // namespace

void EnemyGFX::describe(Fields& f) {
    f("aiPath", aiPath, FieldUse::Required);
    f("asilvucut", asilvucut, FieldUse::Required);
    f("animator", animator, FieldUse::State);
    f("isAttacking", isAttacking, FieldUse::State);
    f("isFlying", isFlying, FieldUse::State);
    f("enemytrigger", enemytrigger, FieldUse::Required);
    f("triggerforenemybefore", triggerforenemybefore, FieldUse::State);
    f("triggerforenemyafter", triggerforenemyafter, FieldUse::State);
    f("canlar", canlar);
    f("can", can);
    f("death", death, FieldUse::State);
    f("canyeri", canyeri, FieldUse::Required);
    f("fizik", fizik, FieldUse::State);
}

void EnemyGFX::showHearts() {
    // A new hit restarts the 3 s: without this, a hit 2 s after the last one would have its hearts
    // hidden after 1 s by the older routine.
    stopRoutine(isActiveHandle);
    canyeri->setActive(true);
    isActiveHandle = startRoutine(isActive());
}

Routine EnemyGFX::isActive() {
    co_await wait(3);
    canyeri->setActive(false);
}

void EnemyGFX::start() {
    showHearts();
    fizik = asilvucut.as<Body>();
    fizik.setLabel("fizik");
    game().layers().set(4, 10, false);
    can = static_cast<int>(canlar.size());
    animator = self().as<Animator>();
    animator.setLabel("animator");
    // Both copies start equal, so a flag that is already true does not cost a heart in the first
    // frame.
    triggerforenemyafter = enemytrigger->enemytriggerfunction();
    triggerforenemybefore = triggerforenemyafter;
}

void EnemyGFX::frame() {
    triggercontrollfunction();
    // Left out once dead, as animasyonkontrol() would set isFlying again and undo what the last
    // hit cleared.
    if (!death) {
        karakteryonu();
        animasyonkontrol();
    }
    if (death) {
        fizik->setGravityScale(kSinkingGravity);
        aiPath->canMove = false;
    }
}

void EnemyGFX::triggercontrollfunction() {
    triggerforenemyafter = enemytrigger->enemytriggerfunction();
    if (triggerforenemyafter == triggerforenemybefore) return;
    // With three hearts, the hits destroy entries 2, 1 and 0: here the lowered count is the index
    // of the last heart left, and the final hit takes the other branch. At 0 neither branch runs,
    // so further flips change nothing and the removal routine starts once.
    if (can >= 2) {
        showHearts();
        --can;
        destroy(*canlar.at(can));
        triggerforenemybefore = triggerforenemyafter;
        animator->setTrigger("isHurting"_param);
    } else if (can == 1) {
        showHearts();
        isAttacking = false;
        isFlying = false;
        can = 0;
        destroy(*canlar.at(0));
        death = true;
        triggerforenemybefore = triggerforenemyafter;
        animator->setBool("isAttacking"_param, false);
        animator->setBool("isFlying"_param, false);
        animator->setTrigger("isDeading"_param);
        startRoutine(deadingenumarator());
    }
}

void EnemyGFX::karakteryonu() {
    const float vx = aiPath->desiredVelocity().x;
    if (vx >= kFacingThreshold)
        asilvucut->setLocalScale({kScale, kScale, 1});
    else if (vx <= -kFacingThreshold)
        asilvucut->setLocalScale({-kScale, kScale, 1});
}

void EnemyGFX::animasyonkontrol() {
    if (isAttacking) {
        isFlying = false;
        animator->setBool("isAttacking"_param, true);
    } else {
        isFlying = true;
        animator->setBool("isAttacking"_param, false);
    }
    animator->setBool("isFlying"_param, isFlying);
}

void EnemyGFX::areaEnter(Object& other) {
    if (other.tag == "anakarakter") isAttacking = true;
}

void EnemyGFX::areaLeave(Object& other) {
    if (other.tag == "anakarakter") isAttacking = false;
}

Routine EnemyGFX::deadingenumarator() {
    co_await wait(2);
    destroy(*canyeri);
    destroy(*asilvucut);
}

}  // namespace tf
