#pragma once
/// Names of assets that scene data refers to. The names are resolved by whoever
/// draws or plays them (the desktop front end); the game logic only passes them on.
/// `threeforms --check` verifies each name against assets/.

#include <string>

namespace tf {

/// A sprite frame by name: "hero/wizard_idle_0", "ui/star_2" ...
struct SpriteName {
    std::string name;
    bool operator==(const SpriteName&) const = default;
};

/// A sound clip by name: "sfx/jump", "music/menu".
struct ClipName {
    std::string name;
    bool operator==(const ClipName&) const = default;
};

/// A friction material (assets/materials.json), resolved by value when the scene loads.
struct FrictionMaterial {
    std::string name;
    float friction = 0.4f;
    float bounciness = 0;
    bool operator==(const FrictionMaterial&) const = default;
};

}  // namespace tf
