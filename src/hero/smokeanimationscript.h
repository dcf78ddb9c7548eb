#pragma once
/// The smoke puff that plays when the hero changes form (and on the R key), on its own
/// object with an animator (trigger "smoke") and an audio source. It watches the
/// `characterNo` of the hero on "anakarakter" every frame.

#include "host/component.h"
#include "host/lookup.h"

namespace tf {

class anakarakterkontrol;

class Animator;

class smokeanimationscript : public Component {
    TF_COMPONENT(smokeanimationscript)

public:
    Ref<Animator> playerAnimController;
    int characternom = 0;       ///< the hero's form as read this frame
    int characternobefore = 0;  ///< the hero's form when the smoke last played

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    Lookup<anakarakterkontrol> hero_{"anakarakter"};
    int heroForm() const;
    void puff();
};

}  // namespace tf
