/*
 * Flies one projectile: start() fixes the direction from the hero, frame() renews the horizontal
 * speed and the spin, and a contact with anything but the hero starts the burst and the delayed
 * removal. The direction comes from `anakarakterkontrol` or, failing that, from a field found by
 * name on another component.
 */
#include "hero/ateshareketi.h"

#include "hero/anakarakterkontrol.h"
#include "host/animator.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(ateshareketi);

namespace {
constexpr float kSpeed = 20;         // units per second
constexpr float kSpinDegrees = 500;  // degrees per second

// Reads the int field "karakteryonu" of a component through its field list.
class FacingReader : public FieldVisitorBase {
public:
    void field(const char* name, int& v, FieldUse) override {
        // The first match wins; later fields of the same name are ignored.
        if (!found && std::string(name) == "karakteryonu") {
            found = true;
            value = v;
        }
    }
    bool found = false;
    int value = 1;
};
}  // namespace

void ateshareketi::describe(Fields& f) {
    f("fizik", fizik, FieldUse::State);
    f("playerAnimController", playerAnimController, FieldUse::State);
    f("karakteryonu", karakteryonu, FieldUse::State);
    f.looksUp("anakarakter");
}

int ateshareketi::heroFacing() const {
    Object& hero = *find("anakarakter");
    if (auto* k = hero.get<anakarakterkontrol>()) return k->firecontrollingfunction();
    // Scenes driven by another hero controller: take the facing value it keeps.
    for (const auto& c : hero.components()) {
        // A fresh reader for each component, used only to read its fields.
        FacingReader reader;
        Fields f(reader);
        c->describe(f);
        if (reader.found) return reader.value;
    }
    // No component keeps such a field, so the object's own facing decides.
    return hero.facing();
}

void ateshareketi::start() {
    playerAnimController = self().as<Animator>();
    playerAnimController.setLabel("playerAnimController");
    fizik = self().as<Body>();
    fizik.setLabel("fizik");
    // Taken once, so a hero who turns later does not bend the flight.
    karakteryonu = heroFacing();
}

void ateshareketi::frame() {
    const Vec2 v = fizik->velocity();
    fizik->setVelocity({karakteryonu * kSpeed, v.y});
    // The minus sign ties the spin to the flight: facing 1 over 0.02 s turns by -10 degrees,
    // facing -1 by +10.
    object().rotate(deltaTime() * static_cast<float>(-karakteryonu) * kSpinDegrees);
}

void ateshareketi::contactBegin(Object& other) {
    if (other.tag == "anakarakter") return;
    playerAnimController->setTrigger("fireattacking"_param);
    for (const auto& c : object().colliders())
        if (c->shape == ShapeKind::Circle) {
            // Only the first circle collider is switched off.
            c->setEnabled(false);
            break;
        }
    startRoutine(destroykursun());
}

Routine ateshareketi::destroykursun() {
    co_await wait(0.3);
    destroy(object());
}

}  // namespace tf
