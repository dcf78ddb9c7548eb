#pragma once
/// The hero's fire projectile, on each copy of the fire template (tag "fire", a body, a
/// circle collider, an animator with the trigger "fireattacking").
///
/// Flies at 20 units/s in the hero's facing at its start call, spinning at 500°/s
/// (clockwise when flying right). Its first contact with anything but the hero bursts
/// it: the collider goes off and the copy is removed 0.3 s later. A copy that touches
/// nothing flies on.

#include "host/component.h"

namespace tf {

class Body;
class Animator;

class ateshareketi : public Component {
    TF_COMPONENT(ateshareketi)

public:
    Ref<Body> fizik;
    Ref<Animator> playerAnimController;
    /// Flight direction: +1 right, −1 left.
    int karakteryonu = 1;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;
    void contactBegin(Object& other) override;

private:
    /// The facing of the hero controller on "anakarakter".
    int heroFacing() const;
    Routine destroykursun();
};

}  // namespace tf
