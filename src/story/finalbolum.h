#pragma once
/// The final chapter in the boss level. Its clock runs from the scene start; one
/// dialogue step per frame, always in this order: after 1 s the first bubble, after 3 s
/// the second in its place, after 5 s the second goes and the hero's object is let in.
/// Once the boss's health count reads 0 or less the level's stars are set to 3 (once)
/// and "FinalScene1" is loaded 4.5 s later. When the boss's object has been removed
/// there is nothing left to read and that watch is skipped. With the "Quick starts"
/// assist (docs/settings.md) the dialogue is passed over and the hero comes in at the
/// first frame.

#include "host/component.h"

namespace tf {

class iskeletkontrol;

class finalbolum : public Component {
    TF_COMPONENT(finalbolum)

public:
    Ref<Object> bubble1;
    Ref<Object> bubble2;
    /// The hero's object, inactive until the dialogue ends.
    Ref<Object> anakarakter;
    /// The boss.
    Ref<iskeletkontrol> dusman;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

    /// True from the frame the boss's health count first reads 0 or less: the fight is
    /// won (the boss level's clock stops here, `LevelTimer`).
    bool won() const { return !onetime3; }

private:
    Routine finish();

    float mtime = 0;       ///< seconds since the scene started
    bool onetime1 = true;  ///< the first bubble is still to be shown
    bool onetime2 = true;  ///< the change to the second bubble is still to come
    bool onetime = true;   ///< the hero is still to be let in
    int cansayisii = 0;    ///< the boss's health count, copied every frame
    bool onetime3 = true;  ///< the victory is still to be recorded
    /// Read at the start call; out of the field list, so runs without it dump as ever.
    bool quickStart_ = false;
};

}  // namespace tf
