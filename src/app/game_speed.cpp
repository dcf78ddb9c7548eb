/*
 * Turns the player's speed setting, a percentage, into the factor for the game's time: 80 gives
 * 0.8, while scene index 0 or below gives 1.
 */
#include "app/game_speed.h"

#include "host/game.h"
#include "host/scene.h"
#include "progress/Settings.h"

namespace tf {

float gameSpeedFor(const Game& game, const progress::Settings& settings) {
    const int index = game.activeSceneIndex();
    if (index <= 0) return 1;
    return static_cast<float>(settings.gameSpeed()) / 100;
}

void applyGameSpeed(Game& game, const progress::Settings& settings) {
    game.time().speed = gameSpeedFor(game, settings);
}

}  // namespace tf
