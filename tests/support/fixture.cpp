/*
 * Assembles a game from test services, gives it a scene and drives it frame by frame. The game
 * owns the services; the fixture keeps plain pointers to them, which stay usable as long as the
 * game does. Whichever way a scene is loaded, the other helpers reach it through scene(), so
 * references to objects must be fetched again after a load. Errors are reported as test failures
 * and the test goes on, except for a missing object, which also throws.
 */
#include "support/fixture.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "host/scene_json.h"

namespace tf::testing {

Fixture::Fixture() {
    Services s;
    auto store = std::make_unique<MemoryStore>();
    // The pointer has to be taken before the move below, which leaves the unique_ptr empty; the
    // same goes for the clock, network and loader.
    store_ = store.get();
    const auto start = parseDateTime("2026-12-23 10:00:00");
    auto clock = std::make_unique<FakeClock>(start.value_or(0));
    clock_ = clock.get();
    auto network = std::make_unique<FixedNetwork>(true);
    network_ = network.get();
    auto loader = std::make_unique<SceneLoader>(TF_DATA_DIR);
    loader_ = loader.get();
    s.store = std::move(store);
    s.clock = std::move(clock);
    s.network = std::move(network);
    s.factory = std::move(loader);
    s.seed = 1;
    s.dataDir = TF_DATA_DIR;
    game_ = std::make_unique<Game>(std::move(s));
    std::string error;
    if (!game_->manifest().load(std::string(TF_DATA_DIR) + "/scenes/manifest.json", error))
        ADD_FAILURE() << error;
}

Fixture::~Fixture() = default;

// Creates an empty scene on first use, so a test can work without loading one. Index -1 lies
// outside the scene row.
Scene& Fixture::scene() {
    if (!game_->scene()) game_->replaceScene(std::make_unique<Scene>(*game_, -1, "test"));
    return *game_->scene();
}

// Builds into a local scene that is dropped on return, so the game's current scene stays as it
// was.
std::string Fixture::loadError(const std::string& text) {
    nlohmann::json doc;
    std::string error;
    if (!parseJsonText(text, "test", doc, error)) return error;
    Scene scratch(*game_, -1, "test");
    scratch.file = "test";
    return loader_->buildFromJson(scratch, doc, "test", error) ? std::string() : error;
}

Scene& Fixture::load(const std::string& text) {
    nlohmann::json doc;
    std::string error;
    auto s = std::make_unique<Scene>(*game_, -1, "test");
    s->file = "test";
    if (!parseJsonText(text, "test", doc, error) ||
        !loader_->buildFromJson(*s, doc, "test", error)) {
        ADD_FAILURE() << error;
        // A failed build may have left some objects behind, so the test gets a fresh empty scene
        // instead.
        s = std::make_unique<Scene>(*game_, -1, "test");
    }
    return game_->replaceScene(std::move(s));
}

Scene& Fixture::loadScene(const std::string& indexOrName) {
    const SceneEntry* e = game_->manifest().byIndexOrName(indexOrName);
    if (!e) {
        ADD_FAILURE() << "the scene row has no scene " << indexOrName;
        return scene();
    }
    std::string error;
    if (!game_->loadNow(*e, error)) ADD_FAILURE() << error;
    return scene();
}

void Fixture::run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) game_->frame(dt);
}

void Fixture::runSeconds(float seconds, float dt) {
    if (dt <= 0) return;
    // Rounds up to whole frames: 1 s at 0.3 s gives 4. The small subtraction absorbs rounding
    // error, so a quotient of 50.00001 gives 50 frames and not 51.
    const int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4));
    run(frames, dt);
}

Object& Fixture::obj(const std::string& path) {
    Object* o = scene().byPath(path);
    // The search by plain name is only a fallback; a path with a slash must match as written.
    if (!o && path.find('/') == std::string::npos) o = scene().find(path).get();
    if (!o) {
        ADD_FAILURE() << "no object " << path;
        throw std::runtime_error("object missing: " + path);
    }
    return *o;
}

void Fixture::click(const std::string& path) {
    game_->click(obj(path));
}
void Fixture::down(const std::string& path) {
    game_->pointerDown(obj(path));
}
void Fixture::up(const std::string& path) {
    game_->pointerUp(obj(path));
}

void Fixture::key(Key k) {
    // Goes down before the next frame and is let go at once: one frame's key-down.
    game_->input().pressKey(k);
    game_->input().releaseKey(k);
}

// Unlike a key press, the value is not reset here, so it holds over the following frames until a
// test sets another.
void Fixture::axis(float horizontal) {
    game_->input().setAxis("Horizontal", horizontal);
}

bool Fixture::logged(const std::string& part) {
    for (const auto& l : game_->log().lines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace tf::testing
