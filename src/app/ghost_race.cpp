/*
 * Replays a kept run in a second game beside the player's. `GhostRace::start` parses and vets the
 * run's text, builds a separate world from its header and loads the level; `follow` then plays
 * script frames until that world has made the asked number of fixed steps. `GhostLane` watches the
 * player's count of scene loads, swaps the ghost when it changes and calls `follow` after each
 * player frame. A run that cannot be raced costs one log line, and the player's game goes on
 * without a ghost.
 */
#include "app/ghost_race.h"

#include "app/script_player.h"
#include "host/ad_service.h"
#include "host/clock.h"
#include "host/game.h"
#include "host/network.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/scene_loader.h"
#include "host/store.h"
#include "progress/LevelTimer.h"
#include "progress/Settings.h"
#include "progress/run_store.h"
#include "progress/store_keys.h"

namespace tf {

namespace {

// A fixed moment: the ghost's world has no use for the wall clock, and must not depend
// on it (lives coming back).
constexpr UtcSeconds kGhostMoment = 1798761600;  // 2027-01-01

}  // namespace

// Allowed kinds are listed and `default` refuses the rest, so a kind added later stays out of runs
// until it is named here.
bool onlyPlayerInput(const InputScript& script, std::string& error) {
    using K = InputEvent::Kind;
    for (const InputEvent& e : script.events) {
        switch (e.kind) {
            case K::Down:
            case K::Up:
            case K::Click:
            case K::Key:
            case K::Axis:
            case K::Frame:
            case K::AppPause:
            case K::AppResume:
                continue;
            default:
                error = std::to_string(e.line) + ": a run holds only a player's input, not \"" +
                        actionName(e.kind) + "\"";
                return false;
        }
    }
    return true;
}

std::unique_ptr<GhostRace> GhostRace::start(const std::string& run, const std::string& dataDir,
                                            const SceneManifest& manifest, std::string& error) {
    std::unique_ptr<GhostRace> g(new GhostRace);
    if (!parseRunHeader(run, g->header_, error)) return nullptr;
    if (!parseInputScript(run, "run", g->script_, error)) return nullptr;
    if (!onlyPlayerInput(g->script_, error)) return nullptr;
    const SceneEntry* entry = manifest.byIndex(g->header_.level);
    if (!entry) {
        error = "the scene row has no scene " + std::to_string(g->header_.level);
        return nullptr;
    }

    // The ghost's world starts from an empty store, so both lives have to be put there by hand.
    auto store = std::make_unique<MemoryStore>();
    store->setText(progress::kFirstLife, progress::kLifeAvailable);
    store->setText(progress::kSecondLife, progress::kLifeAvailable);
    // Only the settings that change the play: a run's file names no other keys.
    for (const auto& [key, value] : g->header_.settings)
        for (const progress::IntSetting& s : progress::kRunSettings)
            if (key == s.key) store->setInt(key, value);

    Services services;
    services.store = std::move(store);
    services.clock = std::make_unique<FakeClock>(kGhostMoment);
    services.network = std::make_unique<FixedNetwork>(true);
    services.factory = std::make_unique<SceneLoader>(dataDir);
    services.dataDir = dataDir;
    services.seed = g->header_.seed;
    services.reseedEachScene = true;
    g->game_ = std::make_unique<Game>(std::move(services));
    Game& game = *g->game_;
    // The run's step length and switched-off layer pairs go in before `loadNow`, so the level
    // begins under the conditions the header gives.
    game.time().fixedStep = g->header_.fixedStep;
    for (const auto& [a, b] : g->header_.layersOff) game.layers().set(a, b, false);
    for (const SceneEntry& e : manifest.entries()) game.manifest().add(e);
    if (!game.loadNow(*entry, error)) {
        error = entry->file + ": " + error;
        return nullptr;
    }
    g->player_ = std::make_unique<ScriptPlayer>(g->script_, 60);
    return g;
}

// Defined here, where `Game` and `ScriptPlayer` are complete types; the `unique_ptr` members need
// that to destroy them.
GhostRace::~GhostRace() = default;

// The load made by `start` is the first, so a count of two means the run has left its level.
bool GhostRace::over() const {
    // The race is one level: a run that goes on into another scene ends where it leaves.
    return player_->frames() >= header_.frames || game_->loads().size() > 1;
}

// The frame cap bounds the work of one call: frames that make no fixed step, as in a pause, would
// otherwise play on to the run's end. A ghost 600 steps behind a player at rest, making one step a
// frame, catches up in three calls of 240, 240 and 120 frames.
void GhostRace::follow(long long steps, int maxFrames) {
    for (int n = 0; n < maxFrames && !over() && game_->sceneSteps() < steps; ++n)
        player_->frame(*game_);
}

long long GhostRace::finishSteps() {
    // The level's clock of the ghost's world; found once, as the level has one. A run
    // that went on into another scene took the clock with its level.
    if (game_->loads().size() > 1) return -1;
    // `timer_` points into the level's scene, so the check of the loads has to come before any use
    // of it. In a level without a clock it stays null, and the search is made again at the next
    // call.
    if (!timer_) {
        Scene* s = game_->scene();
        if (!s) return -1;
        for (const auto& o : s->objects())
            if (LevelTimer* t = o->get<LevelTimer>()) {
                timer_ = t;
                break;
            }
    }
    return timer_ && timer_->finished() ? timer_->steps() : -1;
}

long long GhostRace::framesPlayed() const {
    return player_->frames();
}

Scene* GhostRace::scene() {
    return game_->scene();
}

const Object* GhostRace::hero() {
    Scene* s = game_->scene();
    // Once the run has left its level, a hero found in the next scene would not belong in the
    // player's view.
    if (!s || game_->loads().size() > 1) return nullptr;
    const Ref<Object> h = s->find("anakarakter");
    return h.get();
}

void GhostLane::afterFrame(Game& player) {
    // The count of loads is compared, not the scene's index, so starting the same level again also
    // drops the old ghost and begins a new one. `loads_` starts at 0, which makes the first loaded
    // scene count as a change.
    if (player.loads().size() != loads_) {
        loads_ = player.loads().size();
        ghost_.reset();
        const int level = player.activeSceneIndex();
        const bool ghostsOn =
            level > 0 && progress::Settings(player.store(), player.log(), "settings").showGhost();
        const std::string run = ghostsOn ? progress::raceRun(player.store(), level) : std::string();
        if (!run.empty()) {
            std::string error;
            ghost_ = GhostRace::start(run, dataDir_, player.manifest(), error);
            // The run's header decides which level was loaded, so a run of scene 5 kept under
            // scene 3 starts without error and is turned away here.
            if (ghost_ && ghost_->header().level != level) {
                error = "it is a run of scene " + std::to_string(ghost_->header().level);
                ghost_.reset();
            }
            if (!ghost_)
                player.log().write("ghost: the kept run of scene " + std::to_string(level) +
                                   " cannot be raced: " + error);
        }
    }
    // This also runs in the frame that chose the ghost, so it makes up at once for steps the
    // player's new scene has already made.
    if (ghost_) ghost_->follow(player.sceneSteps());
}

GhostRace* GhostLane::ghost(const Game& player) {
    return ghost_ && loads_ == player.loads().size() ? ghost_.get() : nullptr;
}

nlohmann::json GhostLane::dump(const Game& player) {
    GhostRace* g = ghost(player);
    if (!g) return nullptr;
    nlohmann::json j{{"level", g->header().level},
                     {"frames", g->framesPlayed()},
                     {"over", g->over()},
                     {"finishSteps", g->finishSteps()}};
    // Without a hero the key "hero" is left out rather than written as null.
    if (const Object* h = g->hero()) j["hero"] = {h->position().x, h->position().y};
    return j;
}

}  // namespace tf
