#pragma once
/// A light of the story intro, following the intro clock t on "baslangiclevel": each
/// trigger is set once, in the first frame inside its window:
///
///   1 < t < 4 "isiktrigger"     28 < t <= 30 "isiktrigger2"
///   34 < t <= 38 "isiktrigger"  50 < t <= 52 "isiktrigger2"
///
/// A frame that jumps a whole window sets nothing for it.

#include "host/component.h"
#include "host/lookup.h"

namespace tf {

class baslangiclevelkontrol;

class Animator;

class isikkontrolscript : public Component {
    TF_COMPONENT(isikkontrolscript)

public:
    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    Lookup<baslangiclevelkontrol> intro_{"baslangiclevel"};  ///< the intro clock
    Ref<Animator> animator;  ///< own controller, taken at the start call
    bool onetime1 = true;
    bool onetime2 = true;
    bool onetime3 = true;
    bool onetime4 = true;
};

}  // namespace tf
