#pragma once
/// The wizard of the story intro. Following the intro clock t it walks in at 15 units/s
/// for t in (36, 39), takes shape (trigger "wizardol", every frame) for t in [39, 42) and
/// shows its speech bubble for t in [47, 50); the first matching window only.

#include "host/component.h"
#include "host/lookup.h"

namespace tf {

class baslangiclevelkontrol;

class Animator;

class baslangicwizardscript : public Component {
    TF_COMPONENT(baslangicwizardscript)

public:
    /// The wizard's speech bubble; nothing hides it again before the scene ends.
    Ref<Object> konusma;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    Lookup<baslangiclevelkontrol> intro_{"baslangiclevel"};  ///< the intro clock
    Ref<Animator> animator;  ///< own controller, taken at the start call
    float wizardtime = 0;    ///< the intro clock, copied every frame
};

}  // namespace tf
