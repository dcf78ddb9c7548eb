#pragma once
/// The hero's hit sensor, on the object named "kod4" that moves with the hero (a trigger
/// collider of the hero's body).
///
/// Takes the hits of objects tagged "enemy" (area stay and contact stay, so an enemy
/// still touching after the safe period hits again at once), keeps the hero safe for 4 s
/// after each hit by switching off collisions between layer 8 and the enemy layers 12,
/// 13, 10 and showing the hero half-transparent, notices strong enemies
/// ("gucluenemy"), stars ("yildiz") and the level end ("finishplace"), and each frame
/// gives the hero's capsule the friction material that suits its motion.
///
/// The hero reads the toggles `attacked` and `yildizbool`: each flips once per event,
/// and the hero acts when the value differs from the one it saw last.

#include "hero/hit_safety.h"
#include "host/component.h"

namespace tf {

class kod4 : public Component {
    TF_COMPONENT(kod4)

public:
    // Scene data.
    bool grounded = false;  ///< declared; nothing sets or reads it
    /// The materials for the hero's capsule, by its motion.
    HeroFrictions frictions;
    /// The hero: its `anakarakterkontrol` and sprite are used.
    Ref<Object> anakarakter;

    // State.
    bool attacked = false;              ///< flips once per hit taken
    bool directlydeadbool = false;      ///< a strong enemy was touched; never cleared
    bool activetimeforattacked = true;  ///< the hero can be hit now
    float timeforattacked = 0;          ///< seconds since the last hit, while not hittable
    int cansayisi = 3;         ///< hits left before the half-transparent flash stops showing
    bool newgrounded = false;  ///< the hero's `newGrounded`, copied each frame
    bool finishplace = false;  ///< the level-end area was entered; never cleared
    bool yildizbool = false;   ///< flips once per star picked up

    bool finishplacebool() const { return finishplace; }
    bool yildiztrigger() const { return yildizbool; }
    bool directlydead() const { return directlydeadbool; }
    bool activetimefunction4() const { return activetimeforattacked; }
    bool attackedcode() const { return attacked; }

    void describe(Fields& f) override;
    void frame() override;
    void areaEnter(Object& other) override;
    void areaStay(Object& other) override;
    void contactStay(Object& other) override;

private:
    void hitBy(const Object& other);
    Routine colorControll();
};

}  // namespace tf
