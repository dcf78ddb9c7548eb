#pragma once
/// Frame timing as the game logic sees it. Owned by the `Game`, read through
/// `Component::time()`.

namespace tf {

struct Time {
    /// Length of one physics step in seconds (a setting; the game's rules assume 0.02).
    float fixedStep = 0.02f;
    /// Longest frame time the host accepts before scaling, seconds.
    float maxFrameTime = 1.0f / 3.0f;
    /// 1 normal, 0 frozen (pause). Scales frame time and so every game-time wait. The
    /// game's rules set it and read it back; the player's speed is not in it.
    float timeScale = 1;
    /// The player's "Slower game" share, 0.6..1, applied under `timeScale`: frame time
    /// is the clamped frame × `timeScale` × `speed`. Set by the front end before each
    /// frame (gameSpeedFor, app/game_speed.h); the wall clock of the lives ignores it.
    float speed = 1;

    /// Scaled time of the current frame; inside fixed-step calls `delta()` gives the step.
    float frameTime = 0;
    /// Unscaled, unclamped time of the current frame as the front end measured it.
    float unscaledFrameTime = 0;
    /// Sum of scaled frame times since the game started (routine waits count this).
    double gameTime = 0;
    /// Sum of unscaled frame times since the game started.
    double realTime = 0;
    /// Frames since the game started.
    long long frameCount = 0;
    /// True while fixed-step calls (and the physics step's events) run.
    bool inFixedStep = false;

    /// The frame-time query of the game's rules.
    float delta() const { return inFixedStep ? fixedStep : frameTime; }
};

}  // namespace tf
