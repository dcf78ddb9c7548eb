#pragma once
/// The king of the story intro. Following the intro clock t (first matching window only):
///
///   (15, 17.5]  first bubble shown          (32, 34]  the three letters shown
///   (18, 22]    first hidden, second shown  (42, 44]  second hidden; once: trigger
///   (22, 24]    second hidden                         "zarfiver", third bubble shown
///                                           (45, 47]  third hidden

#include "host/component.h"
#include "host/lookup.h"

namespace tf {

class baslangiclevelkontrol;

class Animator;

class kingkontrol : public Component {
    TF_COMPONENT(kingkontrol)

public:
    Ref<Object> konusma2;  ///< first speech bubble
    Ref<Object> konusma3;  ///< second speech bubble
    Ref<Object> konusma4;  ///< third speech bubble
    Ref<Object> zarf1;     ///< the three letters
    Ref<Object> zarf2;
    Ref<Object> zarf3;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

private:
    Lookup<baslangiclevelkontrol> intro_{"baslangiclevel"};  ///< the intro clock
    float readClock() const;

    float kingtime = 0;      ///< the intro clock, copied every frame
    Ref<Animator> animator;  ///< own controller, taken at the start call
    bool onetime = true;     ///< the letter is still to be handed over
};

}  // namespace tf
