#pragma once
/// The ghost of the time trials: a level's kept run (its best, or a friend's imported
/// one) replayed beside the player by a second hero in a world of its own. The ghost's
/// world is a whole second game: the same level from the run's seed, fed the run's
/// script as the headless runner would (script_player.h), with a store of its own in
/// memory holding only the run's settings and two lives (nothing it writes reaches the
/// player's save), no sound and no adverts. Nothing in it touches the player's world;
/// the front end only draws its hero, see through, in the player's view.
///
/// The two worlds keep pace in game time: after each of the player's frames the ghost's
/// world plays frames until it has made as many fixed steps since its level began as the
/// player's has, so a pause holds the ghost too. When its run ends (its last frame, the
/// finish) the ghost stays where it is.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/input_script.h"
#include "host/run_record.h"

namespace tf {

class Game;
class LevelTimer;
class Object;
class Scene;
class ScriptPlayer;
class SceneManifest;

class GhostRace {
public:
    /// Builds the ghost's world for the run whose script text is `run`, from the scenes of
    /// `dataDir` and the row `manifest`. Null with `error` set (one line) when the text is
    /// no run (header, script), holds anything but a player's input, or its level does not
    /// load.
    static std::unique_ptr<GhostRace> start(const std::string& run, const std::string& dataDir,
                                            const SceneManifest& manifest, std::string& error);
    ~GhostRace();

    const RunHeader& header() const { return header_; }
    /// Plays the ghost's world on until it has made `steps` fixed steps in its level (or
    /// its run is over), at most `maxFrames` frames in this call.
    void follow(long long steps, int maxFrames = 240);
    /// The run has played all its frames.
    bool over() const;
    /// The fixed steps of the level's clock when the ghost finished its level, or −1 while
    /// it has not (or its world has no level clock).
    long long finishSteps();
    /// The ghost's world (never null after `start`).
    Game& world() { return *game_; }
    Scene* scene();
    /// The ghost's hero, or null when its world has none.
    const Object* hero();
    /// Frames of the run played so far.
    long long framesPlayed() const;

private:
    GhostRace() = default;

    RunHeader header_;
    InputScript script_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<ScriptPlayer> player_;
    LevelTimer* timer_ = nullptr;  ///< the level's clock in the ghost's world
};

/// The ghosts of a player's game as it goes from scene to scene: when a level begins and
/// ghosts are on, the run kept for it (the imported one, else the best) starts racing;
/// after each of the player's frames the ghost catches up. The window and the headless
/// runner both keep one.
class GhostLane {
public:
    explicit GhostLane(std::string dataDir) : dataDir_(std::move(dataDir)) {}

    /// After each of the player's frames. The player's "Ghost" setting is read when a
    /// scene begins.
    void afterFrame(Game& player);
    /// The ghost racing in the player's scene, or null (also in the frame that loads
    /// another scene, before `afterFrame` has seen the load).
    GhostRace* ghost(const Game& player);
    /// What the dump shows of the ghost: its level, the frames it has played, whether its
    /// run is over, its finish steps and its hero's place; null when none races.
    nlohmann::json dump(const Game& player);

private:
    std::string dataDir_;
    std::unique_ptr<GhostRace> ghost_;
    std::size_t loads_ = 0;  ///< the player's scene loads when the ghost was chosen
};

/// What a kept run's script may hold: a player's input (presses, releases, clicks, keys,
/// the axis, frame lengths, the application's pauses). False with `error` set to
/// "LINE: what" for the first other event (calls, field writes, dumps, clock and network
/// changes do not come from playing).
bool onlyPlayerInput(const InputScript& script, std::string& error);

}  // namespace tf
