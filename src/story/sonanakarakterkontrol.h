#pragma once
/// The hero of the final scene, driven from the keyboard: the "Horizontal" axis runs
/// (12 units/s at the 0.02 s step), Space jumps (force 600, any time, in the air too),
/// R cycles wizard → crow → wolf, E makes the wizard shoot (the fire leaves 0.4 s later,
/// a new shot 0.7 s after the last one started), Y makes the wolf start or stop howling.
///
/// Three hearts and two hit sensors of its own: a hit of "kod1" (`sonkod1`) hurts even at
/// the last heart, leaving the hero alive with 0; a hit of "kod4" (`sonkod4`) at the last
/// heart kills. Death only plays the form's death animation, in every frame from then on;
/// no scene change follows. No lives, stars, store, sounds or camera.
///
/// The scene must hold "kod1", "kod4", "fireplace" and the grounds "yer", "yer2", "yer3"
/// (each with `gravitycontrol`).

#include <vector>

#include "hero/hero_abilities.h"
#include "hero/hero_body.h"
#include "hero/hero_forms.h"
#include "hero/hero_health.h"
#include "host/component.h"
#include "host/lookup.h"

namespace tf {

class sonkod1;
class sonkod4;

class Body;
class Animator;

class sonanakarakterkontrol : public Component {
    TF_COMPONENT(sonanakarakterkontrol)

public:
    /// Current form: 0 wizard, 1 crow, 2 wolf.
    HeroForm form;
    /// The hero stands on one of the grounds; read by `sonkod4`.
    bool newGrounded = false;
    /// The hero is dead; never cleared.
    bool finish = false;
    /// Fire, howl and light. While the wolf howls, running, jumping, form change,
    /// shooting and facing are frozen; the light is active exactly for the wolf.
    HeroAbilities abilities;
    /// Heart icons (at least three) and the hearts left; `onetime`: a death was detected
    /// this frame.
    HeroHearts hearts;
    /// Facing value: +1 right, −1 left.
    int karakteryonu = 1;

    void describe(Fields& f) override;
    void start() override;
    void fixedStep() override;
    void frame() override;

    /// Jump on Space going down (called by the component itself every frame).
    void sicramakontrol();
    /// Wizard shot on E going down (called by the component itself every frame).
    void wizardattackkontrol();
    /// Facing from the "Horizontal" axis; keeps the last one while it is 0.
    int firecontrollingfunction();

private:
    Lookup<sonkod1> sensor1_{"kod1"};
    Lookup<sonkod4> sensor4_{"kod4"};
    void groundedControllFunc();
    void hareketkontrol();
    void updateanimations();
    void hitAndDeath();
    void hurt();
    void deathBlow();
    void karakternokontrol();
    void wolfhowlingkontrol();
    void dieanimation();
    void isikkontrol();

    float horizontal = 0;
    bool attackedcode1before = false;
    bool attackedcode4before = false;
    bool attackedcode1after = false;
    bool attackedcode4after = false;
    HeroBody body_;
    HeroGrounds grounds_{3};
    HeroControls controls_{{Key::Space, Key::R, Key::E, Key::Y}};
};

}  // namespace tf
