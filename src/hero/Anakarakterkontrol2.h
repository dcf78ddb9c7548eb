#pragma once
/// A keyboard-driven hero for scenes built with twelve grounds ("yer", "yer2" … "yer12"),
/// standing in for `anakarakterkontrol`. Everything happens in the frame call: Space
/// jumps (force 600 with gravity scale 1, on the ground or in the air, in any form), the
/// "Horizontal" axis runs, R cycles the form, E makes the wizard shoot, T makes a
/// standing wolf start or stop howling. No hearts, death, stars, lives or level end.
/// The camera follows in the late frame call, 0.08 of the way each frame.
///
/// Each frame writes the log line "bul" followed by the body's gravity scale ("bul20"
/// on a ground, "bul1" off it).
///
/// The fire copies take their direction from `karakteryonu` (read by `ateshareketi`
/// from whichever hero controller "anakarakter" carries).

#include "hero/hero_abilities.h"
#include "hero/hero_body.h"
#include "hero/hero_camera.h"
#include "hero/hero_forms.h"
#include "host/component.h"
#include "host/lookup.h"

namespace tf {

class kod4;

class Body;
class Animator;

class Anakarakterkontrol2 : public Component {
    TF_COMPONENT(Anakarakterkontrol2)

public:
    /// Fire and light (switched at each change of form); its howl is its own (a trigger
    /// only), with the shared `wolfhareketiptal`.
    HeroAbilities abilities;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;
    void lateFrame() override;

    int form() const { return form_.characterNo; }
    bool howling() const { return abilities.wolfhareketiptal; }
    bool grounded() const { return newGrounded; }
    int facingValue() const { return karakteryonu; }

private:
    Lookup<tf::kod4> sensor_{"kod4"};
    void jump();
    void run();
    void changeForm();
    void staff();
    void groundingAndAnimation();
    void facingValueFromVelocity();
    void shoot();
    void howl();

    float horizontal = 0;
    HeroForm form_;
    bool isGrounded = false;   // declared; nothing reads it
    bool kod1 = false;         // declared; nothing reads it
    bool kod4 = false;         // declared; nothing reads it
    bool diecode1 = false;     // declared; nothing sets it
    bool diecode4 = false;     // declared; nothing sets it
    bool colliderdie = false;  // declared; nothing sets it
    bool finish = false;       // declared; nothing sets it
    bool newGrounded = false;
    HeroBody body_;
    HeroCamera camera_;
    HeroGrounds grounds_{12};          ///< "yer" … "yer12"
    bool attackedcode1before = false;  // declared; nothing reads it
    bool attackedcode1after = false;   // declared; nothing reads it
    bool attackedcode4before = false;
    bool attackedcode4after = false;
    int karakteryonu = 1;
    HeroControls controls_{{Key::Space, Key::R, Key::E, Key::T}};
};

}  // namespace tf
