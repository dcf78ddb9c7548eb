#pragma once
/// The knight of the story intro. Following the intro clock t (first matching window
/// only): walks right at 15 units/s for t in (3, 6), stands ("idle") in (6, 8], shows its
/// bubble in (8, 11], hides it in (11, 14), turns and walks left in (24.5, 28], and
/// leaves the scene once in (32, 36].

#include "host/component.h"
#include "host/lookup.h"

namespace tf {

class baslangiclevelkontrol;

class Animator;

class knightkontol : public Component {
    TF_COMPONENT(knightkontol)

public:
    /// The knight's speech bubble.
    Ref<Object> konusma1;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    Lookup<baslangiclevelkontrol> intro_{"baslangiclevel"};  ///< the intro clock
    float readClock() const;

    float knightTime = 0;    ///< the intro clock, copied every frame
    Ref<Animator> animator;  ///< own controller (bool "idle"), taken at the start call
    int i = 1;               ///< 1 while the knight is in the scene, 0 once removed
};

}  // namespace tf
