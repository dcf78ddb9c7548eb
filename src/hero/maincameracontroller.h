#pragma once
/// The level-start camera flight, on "Main Camera" (an animator with the triggers
/// "cameraactive" and "cameranotactive").
///
/// Counts the fixed step time once per frame (so the flight starts after 100 frames at
/// a 0.02 s step, whatever their length), then switches the hero controller off, flies
/// over the level for 4 s, flies back for 0.5 s, and hands the camera back to the hero:
/// the controller comes back on, the in-level controls appear and the camera's own
/// animator goes off.
///
/// With "settings.reduceMotion" on (read at the start call) the camera does not sweep:
/// its animator is switched off as the flight begins, so the view stays on the hero
/// while the level waits the same 4.5 s; the triggers are set all the same. With the
/// "Quick starts" assist (docs/settings.md) the first frame hands over at once and there
/// is no flight.

#include "host/component.h"

namespace tf {

class anakarakterkontrol;

class maincameracontroller : public Component {
    TF_COMPONENT(maincameracontroller)

public:
    float time = 0;       ///< fixed step times counted toward the start of the flight
    bool onetime = true;  ///< the flight has not started yet
    Ref<anakarakterkontrol> anakarakter;  ///< the hero, switched off during the flight
    Ref<Object> canvas;                   ///< the in-level controls, made active at the end

    void describe(Fields& f) override;
    void start() override;
    void frame() override;
    void areaEnter(Object& other) override {}

    /// True from the hand-over on: the hero has the controls (the level's clock starts
    /// here, `LevelTimer`).
    bool handedOver() const { return handedOver_; }

private:
    /// The flight keeps the camera still ("settings.reduceMotion").
    bool still = false;

    Routine gotoback();
    Routine anakarakteractive();
    void handOver();

    /// Read at the start call; out of the field list, so runs without it dump as ever.
    bool quickStart_ = false;
    /// Set by `handOver`; out of the field list for the same reason.
    bool handedOver_ = false;
};

}  // namespace tf
