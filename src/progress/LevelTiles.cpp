/*
 * Runs the level tiles' feedback in the menu. The start call fills in the best times once; after
 * that the frame call scales each padlock by whether its tile's button is interactable and counts
 * down the hint and the shake. A tap enters through lockedTap, which sets the timers and resting
 * positions that the frame call then works from. Tiles, padlocks and saved scales share one child
 * index, the scene index minus one, and the resting positions mean something only while a tile is
 * shaking.
 */
#include "progress/LevelTiles.h"

#include <cmath>
#include <numbers>
#include <string>

#include "host/game.h"
#include "host/log.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "progress/best_times.h"
#include "progress/text_keys.h"

namespace tf {

TF_REGISTER_COMPONENT(LevelTiles);

namespace {

/// Shakes a second: fast enough to read as "no", slow enough to be seen.
constexpr float kShakesPerSecond = 7.5f;

bool playable(const Object* tile) {
    return tile && tile->button() && tile->button()->interactable;
}

}  // namespace

void LevelTiles::describe(Fields& f) {
    f("tiles", tiles, FieldUse::Required);
    f("locks", locks, FieldUse::Required);
    f("hint", hint, FieldUse::Required);
    f("bestTimes", bestTimes, FieldUse::Required);
    f("hintSeconds", hintSeconds);
    f("shakePixels", shakePixels);
    f("shakeSeconds", shakeSeconds);
    f("hintLeft", hintLeft, FieldUse::State);
    f("shakeLeft", shakeLeft, FieldUse::State);
    f("shaking", shaking, FieldUse::State);
    f.op("lockedTap", [this](int scene) { lockedTap(scene); });
}

void LevelTiles::start() {
    const std::string where = scene().name() + ": " + object().path() + ": LevelTiles";
    for (int i = 0; i < bestTimes->childCount(); ++i) {
        Object& line = *bestTimes->child(i);
        TextLabel* words = line.text();
        const int ms = words ? progress::readBestTime(store(), log(), where, i + 1) : 0;
        line.setActive(ms > 0);
        if (ms > 0) words->text = progress::formatTime(ms);
    }
}

void LevelTiles::frame() {
    // Scaled away rather than switched off: the active flag is the menu's. Away, the
    // padlock and its cover neither draw nor take the tile's taps.
    if (restScales.empty())
        for (const Object* l : locks->children()) restScales.push_back(l->localScale());
    // The scales are saved above before the first write here, because a later save would record
    // zero for a padlock already hidden. The size check leaves alone a padlock added after that
    // save.
    for (int i = 0; i < locks->childCount() && i < static_cast<int>(restScales.size()); ++i) {
        Object& lock = *locks->child(i);
        const Vec3 want =
            playable(tiles->child(i)) ? Vec3{0, 0, 0} : restScales[static_cast<std::size_t>(i)];
        // Written only on a change: an idle menu changes nothing on screen.
        if (lock.localScale() != want) lock.setLocalScale(want);
    }

    const float dt = deltaTime();
    if (hintLeft > 0) {
        hintLeft -= dt;
        if (hintLeft <= 0) Ref<Object>(hint)->setActive(false);
    }
    if (shaking < 0) return;
    shakeLeft -= dt;
    if (shakeLeft <= 0) {
        endShake();
        return;
    }
    // A sideways wobble that dies away.
    const float t = shakeSeconds - shakeLeft;
    // With 12 pixels and 0.4 seconds, 0.1 seconds in: 0.3 of 0.4 is left, so the reach is 9
    // pixels; the sine of 1.5 pi is -1, so the offset is -9.
    const float dx = shakePixels * (shakeLeft / shakeSeconds) *
                     std::sin(2 * std::numbers::pi_v<float> * kShakesPerSecond * t);
    // The offset is added to the resting x, not the current one, so frames do not add up to a
    // drift.
    for (auto [o, rest] : {std::pair{tiles->child(shaking), tileRestX},
                           std::pair{locks->child(shaking), lockRestX}}) {
        if (!o) continue;
        Vec3 p = o->localPosition();
        p.x = rest + dx;
        o->setLocalPosition(p);
    }
}

void LevelTiles::endShake() {
    if (shaking < 0) return;
    for (auto [o, rest] : {std::pair{tiles->child(shaking), tileRestX},
                           std::pair{locks->child(shaking), lockRestX}}) {
        if (!o) continue;
        Vec3 p = o->localPosition();
        p.x = rest;
        o->setLocalPosition(p);
    }
    shaking = -1;
    shakeLeft = 0;
}

void LevelTiles::lockedTap(int scene) {
    const int i = scene - 1;
    Object* tile = tiles->child(i);
    // Scene 1 is refused as well: the hint names the level before, and there is none.
    if (!tile || scene < 2) {
        log().write(this->scene().name() + ": " + object().path() +
                    ": LevelTiles: no locked tile for scene " + std::to_string(scene));
        return;
    }
    if (playable(tile)) return;  // opened meanwhile: the tile's own tap starts it
    // A second tap during a shake would otherwise save the displaced x as the resting one and
    // leave the tile off its place.
    endShake();
    shaking = i;
    shakeLeft = shakeSeconds;
    tileRestX = tile->localPosition().x;
    Object* lock = locks->child(i);
    lockRestX = lock ? lock->localPosition().x : 0;
    hint->text =
        game().texts().format(progress::text::kLocked, {{"level", std::to_string(scene - 1)}});
    Ref<Object>(hint)->setActive(true);
    hintLeft = hintSeconds;
}

}  // namespace tf
