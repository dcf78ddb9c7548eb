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

#include "host/component.h"
#include "host/template.h"

namespace tf {

class Body;
class Animator;

class Anakarakterkontrol2 : public Component {
    TF_COMPONENT(Anakarakterkontrol2)

public:
    /// Template of the wizard's fire.
    Template fire;
    /// The wolf's light, switched at each change of form.
    Ref<Object> light1;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;
    void lateFrame() override;

    int form() const { return characterNo; }
    bool howling() const { return wolfhareketiptal; }
    bool grounded() const { return newGrounded; }
    int facingValue() const { return karakteryonu; }

private:
    void copyGroundFlags();
    bool anyGround() const;
    void jump();
    void run();
    void changeForm();
    void staff();
    void groundingAndAnimation();
    void facingValueFromVelocity();
    void shoot();
    void howl();

    Routine fireienumerator();

    float horizontal = 0;
    int characterNo = 0;
    bool isGrounded = false;  // declared; nothing reads it
    bool kod1 = false;        // declared; nothing reads it
    bool kod4 = false;        // declared; nothing reads it
    bool wolfhareketiptal = false;
    bool diecode1 = false;     // declared; nothing sets it
    bool diecode4 = false;     // declared; nothing sets it
    bool colliderdie = false;  // declared; nothing sets it
    bool finish = false;       // declared; nothing sets it
    bool newGrounded = false;
    bool firetimeactive = true;
    Ref<Body> fizik;
    Ref<Animator> playerAnimController;
    Ref<Object> kamera;
    Ref<Object> fireplace;
    bool gravityetkin[12] = {};  ///< "yer" … "yer12"; listed as gravityetkin … gravityetkin12
    bool attackedcode1before = false;  // declared; nothing reads it
    bool attackedcode1after = false;   // declared; nothing reads it
    bool attackedcode4before = false;
    bool attackedcode4after = false;
    Vec3 kameraSonPos{};
    Vec3 kameraIlkPos{};
    int karakteryonu = 1;
};

}  // namespace tf
