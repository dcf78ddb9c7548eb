#pragma once
/// The host's main loop and the services it hands to scenes. One `Game` per program
/// (or per test). The front end (window or headless runner) calls `frame(dt)` once per
/// displayed frame and feeds input between frames. See docs/frame-order.md.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/input.h"
#include "host/layer_rules.h"
#include "host/log.h"
#include "host/manifest.h"
#include "host/math.h"
#include "host/network.h"
#include "host/random.h"
#include "host/run_record.h"
#include "host/store.h"
#include "host/text_table.h"
#include "host/time.h"

namespace tf {

class Scene;
class Object;
class AudioBackend;
class AdService;
class AnimatorLibrary;
struct Template;
struct Vec3;

/// Builds scenes and template copies from scene data (the scene loader implements it).
class SceneFactory {
public:
    virtual ~SceneFactory() = default;
    /// Fills `into` from the file of `entry`; false with one error line on failure.
    virtual bool build(Scene& into, const SceneEntry& entry, std::string& error) = 0;
    /// A copy of a template at `p` in the root of `into`; null (and a log line) on failure.
    virtual std::shared_ptr<Object> instantiate(Scene& into, const Template& t, Vec3 p) = 0;
};

/// What a game run is made of. Tests fill in what they need; the rest gets defaults.
struct Services {
    std::unique_ptr<Store> store;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Network> network;
    std::unique_ptr<SceneFactory> factory;
    AudioBackend* audio = nullptr;  ///< not owned; null headless
    AdService* ads = nullptr;       ///< not owned
    std::uint64_t seed = 5489u;
    /// Seeded runs (headless, `--seed`) start each scene's numbers afresh from `seed`, so a
    /// scene plays the same whether the run began in it or reached it through the menu and
    /// the levels before; a window run draws each scene's seed from one sequence. Either
    /// way the scene's run record keeps the seed it started from.
    bool reseedEachScene = false;
    /// The data folder (--data): the animator controllers come from its assets/animators/
    /// and the words from its texts, in the window and headless alike. The front end
    /// says which folder; empty means none, and a scene made in code then finds no
    /// controller or text file (each missing file is one log line).
    std::string dataDir;
};

/// A scene load that happened: in which frame, to which scene.
struct LoadRecord {
    long long frame = 0;
    int index = -1;
    std::string name;
};

class Game {
public:
    explicit Game(Services services);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // --- services -------------------------------------------------------------------
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Store& store() { return *services_.store; }
    Clock& clock() { return *services_.clock; }
    Network& network() { return *services_.network; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    LayerRules& layers() { return layers_; }
    SceneManifest& manifest() { return manifest_; }
    SceneFactory* factory() { return services_.factory.get(); }
    AudioBackend* audio() { return services_.audio; }
    AdService* ads() { return services_.ads; }
    /// Hands an advertising service over after start-up (tests, the front end); not owned,
    /// it must outlive every scene that uses it.
    void setAds(AdService* ads) { services_.ads = ads; }
    /// Animator controllers by name, from assets/animators/ of `Services::dataDir`.
    AnimatorLibrary& animators();
    /// Hands a sound backend over after start-up (the desktop front end) and to every
    /// audio source of the current scene; null goes back to silence.
    void setAudioBackend(AudioBackend* backend);

    /// The words of the player's language (text_table.h); English until `setLanguage`.
    const TextTable& texts();
    /// The code of the language shown ("en", "tr").
    const std::string& language() const { return language_; }
    /// Shows the game in `code` from now on: reads its table, writes every keyed text
    /// widget of the scene again and tells the scene's components (`textsChanged`). An
    /// unknown code is one log line and changes nothing. Who calls: the start-up (the
    /// stored choice or the system's) and the language button of the settings.
    bool setLanguage(const std::string& code);

    // --- scenes ---------------------------------------------------------------------
    Scene* scene() { return scene_.get(); }
    /// Index of the active scene (−1 when none or outside the row).
    int activeSceneIndex() const;
    /// Asks for a load at the next frame boundary; the first request in a frame wins.
    /// False (and a log line) when the row has no such scene.
    bool loadScene(int index);
    bool loadScene(const std::string& name);
    /// Loads at once (start-up, tests). False with `error` set when it fails.
    bool loadNow(const SceneEntry& entry, std::string& error);
    /// Puts a scene that a test or tool built by hand in place of the current one.
    Scene& replaceScene(std::unique_ptr<Scene> s);
    /// Nothing is cached between scenes, so there is nothing to release.
    void releaseUnusedAssets() {}
    const std::vector<LoadRecord>& loads() const { return loads_; }
    /// What the scene in play has been fed since it began (run_record.h): the time trials
    /// keep it when a level is finished in a new best time.
    const RunRecord& runRecord() const { return record_; }
    /// Fixed steps the scene in play has made since it began.
    long long sceneSteps() const { return sceneSteps_; }

    // --- the loop -------------------------------------------------------------------
    /// One displayed frame of `dt` seconds (unscaled). See docs/frame-order.md.
    void frame(float dt);

    // --- input between frames (delivered before the frame calls) --------------------
    void pointerDown(Object& widget);
    void pointerUp(Object& widget);
    /// A full tap: down, up and, when the button is interactable, its click.
    void click(Object& widget);
    /// Only the click of a tap, for a front end that delivered the down and the up
    /// itself: the pointer went up over the widget it went down on.
    void pointerClick(Object& widget);
    /// A pointer held on a draggable button moved to `uiPos` (reference pixels from the
    /// bottom left) on a screen of `uiScreen` reference pixels: sets the button's
    /// `dragAt` and `dragScreen` and runs its `onDrag` bindings. Dropped when the button
    /// is not draggable, no longer shown, or no pointer holds it.
    void pointerDrag(Object& widget, Vec2 uiPos, Vec2 uiScreen);
    /// Calls a component operation by name (scripts, tools). False when not found.
    bool callOperation(Object& target, const std::string& component, const std::string& operation,
                       int arg);
    void applicationPause();
    void applicationResume();

    /// Drawing, called at its place in the frame (after visibility, before removals).
    std::function<void(Scene&)> render;

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// Runs a binding of a widget now (used when input is delivered).
    void runBinding(Object& from, const struct Binding& b);

private:
    /// What every new scene starts with, loaded or built by code: no held buttons and no
    /// part of a fixed step left over.
    void beginScene();
    void applyPendingLoad();
    void deliverQueuedInput();
    /// Keeps one delivered input in the run record (nothing without a scene, or once the
    /// record is full).
    /// The entry kept, for the caller to complete; null when none was.
    RecordedInput* note(RecordedInput::Kind kind, const Object* widget, bool pressActs = false,
                        bool clickActs = false);
    void recordFrame(float dt);

    Services services_;
    Time time_;
    Random random_;
    Log log_;
    Input input_;
    LayerRules layers_;
    SceneManifest manifest_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneEntry> pendingLoad_;
    std::vector<LoadRecord> loads_;
    std::vector<std::function<void()>> queuedInput_;
    double accumulator_ = 0;
    RunRecord record_;
    long long sceneSteps_ = 0;
    float lastFedAxis_ = 0;  ///< the keyboard's axis as the record last saw it
    bool quitRequested_ = false;
    std::unique_ptr<AnimatorLibrary> animators_;
    std::string language_ = kLanguages[0];
    std::unique_ptr<TextTable> texts_;
};

}  // namespace tf
