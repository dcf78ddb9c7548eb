#pragma once
/// The "Slower game" assist as the front ends apply it: before each frame they hand the
/// game the share of normal speed the player chose (`Time::speed`), under the time scale
/// that the game's rules set and read (pause sets that to 0 and back to 1, and the
/// chosen speed stays). The main menu runs at full speed; every other scene — levels,
/// the intro, the closing scene — runs at the chosen one.

namespace tf {
class Game;
namespace progress {
class Settings;
}

/// 1 in the main menu (scene 0) or with no scene; else "settings.gameSpeed" / 100.
float gameSpeedFor(const Game& game, const progress::Settings& settings);

/// Sets `game.time().speed` to `gameSpeedFor`; called once before every `Game::frame`.
void applyGameSpeed(Game& game, const progress::Settings& settings);

}  // namespace tf
