#pragma once
/// What the hero's hit sensors have in common: the level hero's `kod4` and the
/// final-scene hero's `sonkod1` and `sonkod4`. Each sensor keeps its own fields; these
/// functions only work on them, so every sensor still shows its state under its own
/// names.

#include <span>

#include "host/assets.h"
#include "host/fields.h"
#include "host/math.h"
#include "host/ref.h"

namespace tf {

class Collider;
class LayerRules;

/// The hero's layer, whose collisions with the enemy layers a hit switches off.
constexpr int kHeroLayer = 8;
/// The enemy layers of the ordinary levels.
inline constexpr int kLevelEnemyLayers[] = {12, 13, 10};
/// The enemy layer of the final scene.
inline constexpr int kFinalEnemyLayers[] = {10};
/// How long a hit keeps the hero safe, seconds of frame time.
constexpr float kSafeSeconds = 4;
/// The hero's sprite tint: as usual, and half-transparent while a hit keeps it safe.
constexpr Color kHeroShown{0.8f, 0.8f, 0.8f, 1};
constexpr Color kHeroHalfShown{0.8f, 0.8f, 0.8f, 0.5f};

/// Lets the hero's layer collide with each of `enemyLayers` again (`collide` true) or
/// pass through them (false).
void setEnemyCollisions(LayerRules& layers, std::span<const int> enemyLayers, bool collide);

/// Runs the safe period after a hit: while `open` is false, adds `dt` to `elapsed`;
/// once it exceeds `kSafeSeconds`, opens the sensor again and resets `elapsed`.
/// Returns true in the frame the period ends, so the caller can undo what the hit did.
bool tickSafePeriod(bool& open, float& elapsed, float dt);

/// The collider whose material is switched: the first capsule on the object that carries
/// `given`, or `given` itself when that object has no capsule.
Collider& heroCapsule(const Ref<Collider>& given);

/// Gives `c` the material `m` unless it already has it (a change reaches contacts that
/// are already touching, so it is not repeated every frame).
void applyFriction(Collider& c, const FrictionMaterial& m);

/// The friction materials a hit sensor gives the hero's capsule as the hero moves; a part
/// of `kod4` and `sonkod4`, listed under these flat names.
class HeroFrictions {
public:
    FrictionMaterial friction;       ///< standing still (or howling, or no input)
    FrictionMaterial smallFriction;  ///< steering in the air
    FrictionMaterial notFriction;    ///< running on the ground
    /// The hero's capsule collider whose material is switched (see `heroCapsule`).
    Ref<Collider> capsule2D;

    /// "friction", "smallFriction", "notFriction", "capsule2D", in that order.
    void describe(Fields& f);
    /// Gives the capsule `m` (see `applyFriction`).
    void apply(const FrictionMaterial& m) const;
};

}  // namespace tf
