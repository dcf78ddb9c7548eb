/*
 * Runs the hero of a level by giving each call moment to its parts in a set order. The fixed step
 * settles the ground state first, then a waiting jump, then running and animation; the frame call
 * turns the flags of the `kod4` sensor into stars, lost hearts, death and the level end. The touch
 * operations set the run direction and form or start a jump, shot or howl. `health.finish` and
 * `wolfhareketiptal` are the shared gates that hold these actions back. start() binds the body,
 * camera and fireplace that the other calls use.
 */
#include "hero/anakarakterkontrol.h"

#include "hero/hero_motion.h"
#include "hero/hero_poses.h"
#include "hero/hit_safety.h"
#include "hero/kod4.h"
#include "hero/othergravitycontroll.h"
#include "host/animator.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/game.h"
#include "host/registry.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "progress/Settings.h"
#include "progress/calm_motion.h"
#include "progress/level_progress.h"

namespace tf {

TF_REGISTER_COMPONENT(anakarakterkontrol);

void anakarakterkontrol::describe(Fields& f) {
    f("interval", interval);
    f("startTime", startTime, FieldUse::State);
    motion.describeRun(f);
    forms.describe(f, FieldUse::Scene);
    lives.describeCount(f);
    abilities.describeHowling(f);
    health.describeHits(f);
    motion.describeGrounded(f);
    abilities.describeFireReady(f);
    health.describeFinish(f);
    lives.describeSpent(f);
    body.describe(f);
    camera.describeCamera(f);
    abilities.describe(f);
    grounds.describe(f);
    motion.describeArea(f);
    camera.describeTargets(f);
    motion.describeFacing(f);
    health.describe(f);
    abilities.describePoses(f);
    health.describeStrongEnemy(f);
    motion.describeJumpForces(f);
    health.describeHolder(f);
    motion.describeJumpReady(f);
    stars.describeCounter(f);
    stars.describeFinish(f);
    lives.describeText(f);
    f("audioClipArray", audioClipArray);
    motion.describeFootsteps(f);
    forms.describeButton(f);
    camera.describePace(f);
    stars.describeTotals(f);
    health.describeButton(f);

    // The touch operations take pointer event data that they never read.
    f.op("SagClick", [this] { SagClick(); });
    f.op("SagClickBirak", [this] { SagClickBirak(); });
    f.op("SolClick", [this] { SolClick(); });
    f.op("SolClickBirak", [this] { SolClickBirak(); });
    f.op("sicramakontrol1", [this] { sicramakontrol1(); });
    f.op("karakternokontrol1", [this] { karakternokontrol1(); });
    f.op("karakternokontrol2", [this] { karakternokontrol2(); });
    f.op("karakternokontrol3", [this] { karakternokontrol3(); });
    f.op("wizardattackkontrol1", [this] { wizardattackkontrol1(); });
    f.op("wolfhowlingkontrol1", [this] { wolfhowlingkontrol1(); });
    f.op("firecontrollingfunction", [this] { firecontrollingfunction(); });

    // The names this component looks up itself, in start() and through its two Lookup members;
    // keep the list in step with them.
    f.looksUp("Main Camera").looksUp("kod4").looksUp("fireplace");
    grounds.looksUp(f);
    f.looksUp("othergravitycontroll");
}

// --- call moments ---------------------------------------------------------------------

void anakarakterkontrol::start() {
    game().releaseUnusedAssets();
    stars.sumEarlierLevels(store());
    // The layer rule outlives scenes: a level left during the safe period after a hit
    // would otherwise start with the enemies passing through the hero.
    setEnemyCollisions(game().layers(), kLevelEnemyLayers, true);
    // Prefix for messages of the settings readers: a scene named "A" gives "A:
    // anakarakterkontrol".
    const std::string where = scene().name() + ": anakarakterkontrol";
    camera.pace(scene().index(), progress::reduceMotion(store(), log(), where));
    health.showHolder(*this);
    motion.karakteryonu = 1;
    camera.bind(find("Main Camera"), object().position());
    const Ref<kod4> sensor = find(sensor_);
    // Gives the health part the sensor's present value before the first judge() call in
    // hitAndDeath().
    health.takeToggle(sensor->attacked);
    abilities.fireplace = find("fireplace");
    grounds.copy(scene());
    body.bind(self());
    const progress::Settings settings(store(), log(), where);
    motion.allowLateJumps(settings.forgivingJumps());
    // The sensor counts the hits too, to know when the last one kills.
    if (settings.extraHeart() &&
        health.addExtraHeart(*this,
                             scene().name() + ": " + object().path() + ": anakarakterkontrol: "))
        ++sensor->cansayisi;
}

void anakarakterkontrol::fixedStep() {
    lives.recount(*this);
    // Read before the landing jump below, because this area decides the jump force: 250 inside,
    // 600 outside.
    motion.othergravitycontroll = find(gravityArea_)->gravityetkin();
    grounds.copy(scene());
    motion.ground(grounds.any(), forms.characterNo == 1, body);
    // A jump that falls due on landing goes through the touch operation, so the freeze test, the
    // force and the sound are the same as for a press. It follows ground(), which has by then
    // settled this step's ground state.
    if (motion.landingJump(grounds.any(), time().fixedStep, body)) sicramakontrol1();
    // A dead hero still gets the ground handling above, but no more running or animation.
    if (health.finish) return;
    if (!abilities.wolfhareketiptal) motion.run(body, time().fixedStep);
    const int form = forms.characterNo;
    // Among the three forms only the howling wolf passes false here.
    motion.animate(object(), body,
                   form == 0 || form == 1 || (form == 2 && !abilities.wolfhareketiptal));
}

void anakarakterkontrol::frame() {
    // Tests the flag stored by the previous frame call, before it is renewed below. A finish seen
    // in one frame therefore ends the level in the next, after that frame's stars and hits have
    // been counted.
    if (stars.finishplace) stars.finishLevel(*this);
    body.bindBody(self());
    stars.finishplace = find(sensor_)->finishplacebool();
    stars.count(find(sensor_)->yildiztrigger());
    hitAndDeath();
    // The returned facing is dropped here. A new projectile calls the same function without this
    // guard, so it gets a direction in any state.
    if (!abilities.wolfhareketiptal && !health.finish) firecontrollingfunction();
    // Follows hitAndDeath(), so that a deadly blow can be presented in the frame that finds it.
    deathPresentation();
    isikkontrol();
    footsteps();
}

void anakarakterkontrol::lateFrame() {
    camera.follow(object().position());
}

// --- touch operations -----------------------------------------------------------------

void anakarakterkontrol::SagClick() {
    // Only stores the direction; the velocity changes in the next fixed step that runs the hero.
    if (!health.finish) motion.horizontal = 1;
}
void anakarakterkontrol::SagClickBirak() {
    if (!health.finish) motion.horizontal = 0;
}
void anakarakterkontrol::SolClick() {
    if (!health.finish) motion.horizontal = -1;
}
void anakarakterkontrol::SolClickBirak() {
    if (!health.finish) motion.horizontal = 0;
}

void anakarakterkontrol::sicramakontrol1() {
    if (frozen()) return;
    // An empty result means that no jump is allowed now, and then neither the push nor the sound
    // follows.
    const std::optional<float> force = motion.takeJump();
    if (!force) return;
    jumpWith(*body.fizik, *force);
    if (progress::soundOn(store())) playOnce(1, 0.5f);
}

void anakarakterkontrol::karakternokontrol1() {
    forms.showAttack(true);
    changeForm(0);
}

void anakarakterkontrol::karakternokontrol2() {
    // Tested before the button is hidden: a howling wolf must keep the action button, since
    // pressing it again ends the howl. The other two forms show the button, so they leave the test
    // to changeForm().
    if (frozen()) return;
    forms.showAttack(false);
    changeForm(1);
}

void anakarakterkontrol::karakternokontrol3() {
    forms.showAttack(true);
    changeForm(2);
}

void anakarakterkontrol::changeForm(int form) {
    if (frozen()) return;
    forms.change(*body.playerAnimController, form);
    // Switches the light at once instead of waiting for the next frame call.
    isikkontrol();
}

void anakarakterkontrol::wizardattackkontrol1() {
    if (health.finish) return;
    // shoot() has to stay on the left of the && operator: with the sound setting first, a muted
    // game would never fire. A refused shot returns false and stays silent.
    if (abilities.shoot(*this, *body.playerAnimController, forms.characterNo, 0.45) &&
        progress::soundOn(store()))
        playOnce(0, 0.5f);
}

void anakarakterkontrol::wolfhowlingkontrol1() {
    const Vec2 v = body.fizik->velocity();
    if (!health.finish) abilities.howl(*this, *body.playerAnimController, forms.characterNo, v);
}

int anakarakterkontrol::firecontrollingfunction() {
    // Only the sign of the scale counts: -1.5 gives -1, and 0 falls back to `karakteryonu`.
    return motion.face(object().localScale().x);
}

// --- each frame -----------------------------------------------------------------------

void anakarakterkontrol::hitAndDeath() {
    const Ref<kod4> sensor = find(sensor_);
    const bool attacked = sensor->attacked;
    const bool strong = sensor->directlydead();
    switch (health.judge(attacked, strong)) {
        case HeroHealth::Blow::Hurt:
            health.showHolder(*this);
            // Stops the hero on both axes, a fall included; unless the hero is dead or howling,
            // the next fixed step runs it again.
            body.fizik->setVelocity({0, 0});
            health.takeHit();
            abilities.hurt(*this, *body.playerAnimController);
            break;
        // Only the blow is handled here; the lost life and the death pose follow in
        // deathPresentation().
        case HeroHealth::Blow::Death:
            health.deathBlow(*this);
            break;
        case HeroHealth::Blow::None:
            break;
    }
}

void anakarakterkontrol::deathPresentation() {
    // die() is asked in every frame, and a life is spent only when it answers true. What follows
    // repeats for as long as `finish` is set, which keeps the button off and the death pose shown.
    if (health.die()) lives.spend(*this);
    if (!health.finish) return;
    health.button->interactable = false;
    showDeath(*body.playerAnimController, forms.characterNo);
}

void anakarakterkontrol::isikkontrol() {
    // After death the light stays as it last was.
    if (!health.finish) abilities.showLight(forms.characterNo);
}

void anakarakterkontrol::footsteps() {
    // The test for death comes first, so footstepDue() is not even called for a dead hero.
    if (health.finish || !motion.footstepDue(deltaTime(), body)) return;
    // With the sound off the timer keeps growing: the next step sounds at once when the
    // sound comes back on.
    if (progress::soundOn(store())) {
        motion.newtime = 0;
        playOnce(2, 0.7f);
    }
}

void anakarakterkontrol::playOnce(std::size_t clip, float volume) {
    const Ref<AudioSource> source = self().as<AudioSource>();
    // Set before each sound, because the clips share one source but not one volume: 0.5 for attack
    // and jump, 0.7 for footsteps.
    source->setVolume(volume);
    // at() throws when the scene lists too few clips; footsteps use index 2 and so need three
    // entries.
    source->playOneShot(audioClipArray.at(clip));
}

}  // namespace tf
