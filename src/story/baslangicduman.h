#pragma once
/// The puff of smoke in which the intro's wizard takes shape. It keeps its starting
/// offset to the object it follows and sets its trigger once the intro clock reaches
/// 39 s. The test has no upper bound, so a skip past 39 s still fires it once.

#include "host/component.h"
#include "host/lookup.h"

namespace tf {

class baslangiclevelkontrol;

class Animator;

class baslangicduman : public Component {
    TF_COMPONENT(baslangicduman)

public:
    /// The smoke's animation controller (trigger "wizardoldumantrigger").
    Ref<Animator> animator;
    /// The object the smoke follows.
    Ref<Object> takipedilen;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    Lookup<baslangiclevelkontrol> intro_{"baslangiclevel"};  ///< the intro clock
    float dumantime = 0;  ///< the intro clock, copied every frame
    bool onetime = true;  ///< the trigger is still to be set
    /// Followed object's position minus own position, taken at the start call.
    Vec3 vector{};
};

}  // namespace tf
