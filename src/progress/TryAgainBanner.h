#pragma once
/// The banner of a run that ended in death, on the level's canvas. The level starts
/// again 3.5 s after the hero dies, or the menu opens when no life is left
/// (`anakarakterkontrol`); in those seconds this says "Try again" with the lives left,
/// or, when the last life has just gone, says so and counts down to the moment the next
/// one comes back.
///
/// It only reads: the death from `anakarakterkontrol` on the object "anakarakter", the
/// lives and their timers from the store (`peekLives`, which writes nothing). A scene
/// without that hero shows nothing.
///
/// Calls: start (hides the banner), lateFrame (after the hero's frame call has seen
/// the death and spent the life).

#include "host/component.h"
#include "host/lookup.h"
#include "host/registry.h"

namespace tf {

class anakarakterkontrol;

class TextLabel;

class TryAgainBanner : public Component {
    TF_COMPONENT(TryAgainBanner)

public:
    void describe(Fields& f) override;
    void start() override;
    void lateFrame() override;

    /// The banner, inactive until the hero dies.
    Ref<Object> panel;
    /// "Try again", or "That was your last life".
    Ref<TextLabel> title;
    /// "1 life left", "2 lives left", "No lives left".
    Ref<TextLabel> lives;
    /// "Next life in 19:59" while a lost life's twenty minutes run; hidden otherwise.
    Ref<TextLabel> nextLife;

private:
    Lookup<anakarakterkontrol> hero_{"anakarakter"};
    bool shown = false;
};

}  // namespace tf
