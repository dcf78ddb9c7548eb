#pragma once
/// Puts the player's touch layout (control_layout.h) on a level's on-screen controls. Sits
/// on the "Controls" object of the LevelControls template, so every level and the boss
/// level use it. At its start call (when the controls first show) it reads the layout
/// from the store and places, sizes and fades each listed control; with the sides
/// swapped the controls move to the other side of the screen. A stored value that is
/// broken or out of range is one log line, and its default is used.

#include <vector>

#include "host/component.h"
#include "host/registry.h"

namespace tf {

class Image;

class ControlsLayout : public Component {
    TF_COMPONENT(ControlsLayout)

public:
    void describe(Fields& f) override;
    void start() override;

    /// The controls the player may place, each object named as in control_layout.h
    /// ("left", "right", "jump", "attack", "wizard", "crow", "wolf"). Where the scene puts
    /// them is their place until the player moves them.
    std::vector<Ref<Image>> controls;

private:
    /// The layout has been put on the controls.
    bool applied = false;
};

}  // namespace tf
