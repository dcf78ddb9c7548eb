#pragma once
/// The rewarded-video advertising service the advert offer (`reklam`) talks to.
///
/// The game asks the service to initialise with a game identifier and a test flag,
/// asks whether a video is ready (any placement, or one placement), shows a placement,
/// and listens for four callbacks: ready, error, started and finished (with the result
/// finished, skipped or failed). Callbacks arrive on the game thread: either inside the
/// call that caused them (the scripted service) or from the front end between frames
/// (the desktop stand-in, src/app/stand_in_ads.h). A listener removes itself before it
/// goes away.
///
/// The game identifier is a setting, not scene data: `loadAdSettings` reads it, the
/// service uses it in place of the placeholder "GAME ID", and nothing ever logs it.

#include <string>
#include <vector>

namespace tf {

/// How a shown video ended.
enum class AdResult { Finished, Skipped, Failed };

/// "finished", "skipped", "failed".
const char* adResultName(AdResult r);

/// Receives the service's callbacks.
class AdListener {
public:
    virtual ~AdListener() = default;
    /// A video of `placement` has become ready.
    virtual void adReady(const std::string& placement) = 0;
    /// Something went wrong; `message` says what.
    virtual void adError(const std::string& message) = 0;
    /// The video of `placement` began to play.
    virtual void adStarted(const std::string& placement) = 0;
    /// The video of `placement` ended with `result`.
    virtual void adFinished(const std::string& placement, AdResult result) = 0;
};

/// The identifier placed in the game's code; a real one comes from the settings.
inline constexpr const char* kPlaceholderGameId = "GAME ID";
/// The environment variable that holds the game identifier.
inline constexpr const char* kGameIdEnvironment = "TF_ADS_GAME_ID";

struct AdSettings {
    /// Identifier registered with the service. Never logged.
    std::string gameId = kPlaceholderGameId;
};

/// The environment variable `TF_ADS_GAME_ID` when set and not empty, else the text key
/// "adsGameId" of the JSON settings file `settingsFile` (when it exists and holds one),
/// else the placeholder. An unreadable settings file is reported in `warning` (which
/// never contains the identifier).
AdSettings loadAdSettings(const std::string& settingsFile, std::string* warning = nullptr);

class AdService {
public:
    virtual ~AdService() = default;

    void addListener(AdListener& l);
    void removeListener(AdListener& l);

    /// Registers the game. `gameId` is what the scene gave (usually the placeholder);
    /// the configured identifier replaces the placeholder.
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    /// True when a video of any placement is ready.
    virtual bool isReady() const = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    /// Plays the video of `placement`; the callbacks tell how it went.
    virtual void show(const std::string& placement) = 0;

    /// A placement the game shows videos of. The game registers each before it starts
    /// the service (the advert component does at its start call); the service knows no
    /// placement of its own. Registering one again changes nothing.
    void registerPlacement(const std::string& placement);
    const std::vector<std::string>& placements() const { return placements_; }

protected:
    explicit AdService(AdSettings settings) : settings_(std::move(settings)) {}
    /// The identifier the service registers with for a game that passed `gameId`.
    std::string effectiveGameId(const std::string& gameId) const;

    void notifyReady(const std::string& placement);
    void notifyError(const std::string& message);
    void notifyStarted(const std::string& placement);
    void notifyFinished(const std::string& placement, AdResult result);

private:
    template <class F>
    void notify(F&& f);

    AdSettings settings_;
    std::vector<AdListener*> listeners_;
    std::vector<std::string> placements_;
};

/// What the scripted service does with every video (`--ads`).
enum class AdScript { Finished, Skipped, Failed, Never };

/// "finished", "skipped", "failed", "never"; false for anything else.
bool adScriptFromName(const std::string& name, AdScript& out);

/// The service of headless runs and tests: videos are ready from initialisation on
/// (never with `AdScript::Never`), and a show ends at once, inside the `show` call, as
/// the script says. Tests can hold the videos back to see the waiting display.
class ScriptedAdService : public AdService {
public:
    explicit ScriptedAdService(AdScript script = AdScript::Finished, AdSettings settings = {});

    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady() const override;
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement) override;

    AdScript script = AdScript::Finished;

    /// While held, no video is ready; releasing after initialisation sends the ready
    /// callback for every registered placement.
    void hold(bool held);

    // What the game asked, for tests.
    int initializeCount() const { return initializeCount_; }
    bool testMode() const { return testMode_; }
    /// The identifier registered (compare, never print).
    const std::string& registeredGameId() const { return gameId_; }
    const std::vector<std::string>& shown() const { return shown_; }

private:
    bool knows(const std::string& placement) const;

    bool initialized_ = false;
    bool held_ = false;
    bool testMode_ = false;
    int initializeCount_ = 0;
    std::string gameId_;
    std::vector<std::string> shown_;
};

}  // namespace tf
