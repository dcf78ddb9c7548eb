#pragma once
/// What the hero's hit sensors have in common: the level hero's `kod4` and the
/// final-scene hero's `sonkod1` and `sonkod4`. Each sensor keeps its own fields; these
/// functions only work on them, so every sensor still shows its state under its own
/// names.

#include <span>

#include "host/assets.h"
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

}  // namespace tf
