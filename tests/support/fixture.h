#pragma once
/// The test fixture every game test uses: a game with an in-memory store, a fake clock
/// (2026-12-23 10:00:00 UTC), the network on, seed 1 and the real scene loader; a scene
/// from a JSON snippet or from the scene row; frames of a chosen length; widgets and
/// keys pressed between frames; fields read back.
///
///   tf::testing::Fixture f;
///   f.load(R"({"objects":[{"name":"Hero","components":[{"type":"anakarakterkontrol"}]}]})");
///   f.run(10);                       // ten frames of 1/60 s
///   auto& hero = f.comp<anakarakterkontrol>("Hero");

#include <gtest/gtest.h>

#include <string>

#include "host/clock.h"
#include "host/component.h"
#include "host/game.h"
#include "host/input.h"
#include "host/network.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/scene_loader.h"
#include "host/store.h"

namespace tf::testing {

class Fixture {
public:
    Fixture();
    ~Fixture();

    Game& game() { return *game_; }
    Scene& scene();
    MemoryStore& store() { return *store_; }
    FakeClock& clock() { return *clock_; }
    FixedNetwork& network() { return *network_; }
    const std::vector<std::string>& logLines() { return game_->log().lines(); }

    /// A scene from a JSON snippet in the scene-file format, loaded at once. A load
    /// error fails the test (ADD_FAILURE) and leaves an empty scene.
    Scene& load(const std::string& json);
    /// A scene of the row, by index or name, loaded at once.
    Scene& loadScene(const std::string& indexOrName);

    /// `frames` displayed frames of `dt` seconds each.
    void run(int frames, float dt = 1.0f / 60);
    /// Frames of `dt` until `seconds` of unscaled time have passed.
    void runSeconds(float seconds, float dt = 1.0f / 60);

    /// The object at this path (first active match of a plain name when there is no
    /// slash and no path matches); a test failure and a throw when absent.
    Object& obj(const std::string& path);
    /// The component of type T on the object at `path`.
    template <class T>
    T& comp(const std::string& path) {
        T* c = obj(path).get<T>();
        if (!c) {
            ADD_FAILURE() << path << " has no " << T::kTypeName;
            throw std::runtime_error("component missing");
        }
        return *c;
    }

    // Input, delivered before the next frame's frame calls.
    void click(const std::string& path);
    void down(const std::string& path);
    void up(const std::string& path);
    void key(Key k);
    void axis(float horizontal);

    /// True when some log line contains `part`.
    bool logged(const std::string& part);

    /// The load error of a snippet (empty when it loads); the scene is not replaced.
    std::string loadError(const std::string& json);
    /// The scene loader the game uses (templates, reports).
    SceneLoader& loader() { return *loader_; }

private:
    SceneLoader* loader_ = nullptr;
    MemoryStore* store_ = nullptr;
    FakeClock* clock_ = nullptr;
    FixedNetwork* network_ = nullptr;
    std::unique_ptr<Game> game_;
};

}  // namespace tf::testing
