#pragma once
/// A trigger area in a story level where the fairy first speaks. When the hero
/// ("anakarakter") enters, its own clock runs: the red arrow goes and the first bubble
/// shows for 3 s, the second bubble for the next 3 s; at 6 s the second bubble goes, the
/// fairy's `pericontrol` is switched on and the speech is over for good.

#include "host/component.h"

namespace tf {

class pericontrol;

class firstspeakingplace : public Component {
    TF_COMPONENT(firstspeakingplace)

public:
    Ref<Object> firstbubble;
    Ref<Object> secondbubble;
    /// The fairy guide; its `pericontrol` is off until the speech ends.
    Ref<pericontrol> fairy;
    /// Shown before the speech, hidden once it starts.
    Ref<Object> redArrow;

    void describe(Fields& f) override;
    void frame() override;
    void areaEnter(Object& other) override;

private:
    float time = 0;             ///< seconds since the hero entered
    bool onetime = true;        ///< the speech has not played to its end
    bool timeisactive = false;  ///< the hero has entered
};

}  // namespace tf
