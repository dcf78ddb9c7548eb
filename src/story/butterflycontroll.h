#pragma once
/// A butterfly flying to and fro along its own x axis at 0.4 × `speed` units/s, turning
/// every `turnDelay` seconds for as long as it exists. Its animation stands still while
/// it is off screen; the flight goes on.

#include "host/component.h"

namespace tf {

class butterflycontroll : public Component {
    TF_COMPONENT(butterflycontroll)

public:
    /// Signed speed factor; the sign flips at each turn.
    int speed = 0;
    /// Seconds between turns.
    int turnDelay = 0;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;
    void becameVisible() override;
    void becameInvisible() override;

private:
    Routine SwitchDirections();
    /// Turns: mirrors the picture, reverses `speed` and waits for the next turn.
    void Switch();
};

}  // namespace tf
