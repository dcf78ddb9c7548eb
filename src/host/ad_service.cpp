/*
 * Loads the advert settings, keeps the listeners and placements, and plays out scripted videos
 * without showing anything. Placements are registered first, then initialize() makes them ready
 * and tells the listeners, and show() reports the outcome through the same listeners before it
 * returns. Readiness is not stored but worked out from the initialised and held flags, the script
 * and the placement list, so initialize() and hold() compare it before and after their change to
 * find the moment it turns true.
 */
#include "host/ad_service.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "host/file_read.h"
#include "host/scene_json.h"

namespace tf {

const char* adResultName(AdResult r) {
    switch (r) {
        case AdResult::Finished:
            return "finished";
        case AdResult::Skipped:
            return "skipped";
        case AdResult::Failed:
            return "failed";
    }
    // Reached only by a value outside the enumerators, which is named as a failure.
    return "failed";
}

bool adScriptFromName(const std::string& name, AdScript& out) {
    // An unknown name leaves `out` as the caller set it.
    if (name == "finished")
        out = AdScript::Finished;
    else if (name == "skipped")
        out = AdScript::Skipped;
    else if (name == "failed")
        out = AdScript::Failed;
    else if (name == "never")
        out = AdScript::Never;
    else
        return false;
    return true;
}

AdSettings loadAdSettings(const std::string& settingsFile, std::string* warning) {
    AdSettings s;
    // A non-empty variable wins outright: the file is not read, so a broken one gives no warning.
    // An empty variable counts as unset.
    if (const char* env = std::getenv(kGameIdEnvironment); env && *env) {
        s.gameId = env;
        return s;
    }
    if (settingsFile.empty()) return s;
    std::string text, error;
    const FileRead read = readWholeFile(settingsFile, settingsFile, kDataFileLimit, text, error);
    if (read == FileRead::Missing) return s;  // no settings file: the placeholder stays
    if (read != FileRead::Ok) {
        if (warning) *warning = error + "; the advert game id stays unset";
        return s;
    }
    nlohmann::json doc;
    if (!parseJsonText(text, settingsFile, doc, error)) {
        if (warning) *warning = error + "; the advert game id stays unset";
        return s;
    }
    if (!doc.is_object()) {
        if (warning)
            *warning = settingsFile + ": not a JSON object; the advert game id stays unset";
        return s;
    }
    const auto it = doc.find("adsGameId");
    // A missing key is silent, while one with a wrong type or empty text gives a warning.
    if (it == doc.end()) return s;
    if (!it->is_string() || it->get<std::string>().empty()) {
        if (warning) *warning = settingsFile + ": \"adsGameId\" must be a non-empty text";
        return s;
    }
    s.gameId = it->get<std::string>();
    return s;
}

// --- AdService --------------------------------------------------------------------

void AdService::addListener(AdListener& l) {
    // Adding a listener twice keeps one entry, so it gets each callback once. Only the address is
    // stored; the listener stays owned by its creator.
    if (std::find(listeners_.begin(), listeners_.end(), &l) == listeners_.end())
        listeners_.push_back(&l);
}

void AdService::removeListener(AdListener& l) {
    std::erase(listeners_, &l);
}

std::string AdService::effectiveGameId(const std::string& gameId) const {
    // Only an exact match with the placeholder is replaced; a different identifier passes through
    // unchanged.
    return gameId == kPlaceholderGameId ? settings_.gameId : gameId;
}

// A listener may remove itself (or another) from inside a callback: each one is called
// only while it is still registered.
template <class F>
void AdService::notify(F&& f) {
    // The loop runs over a copy because a callback that adds or removes listeners would invalidate
    // iterators into `listeners_`. A listener added during the round is not in the copy and misses
    // this event.
    const std::vector<AdListener*> snapshot = listeners_;
    for (AdListener* l : snapshot)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

void AdService::notifyReady(const std::string& placement) {
    notify([&](AdListener& l) { l.adReady(placement); });
}
void AdService::notifyError(const std::string& message) {
    notify([&](AdListener& l) { l.adError(message); });
}
void AdService::notifyStarted(const std::string& placement) {
    notify([&](AdListener& l) { l.adStarted(placement); });
}
void AdService::notifyFinished(const std::string& placement, AdResult result) {
    notify([&](AdListener& l) { l.adFinished(placement, result); });
}

// --- ScriptedAdService ------------------------------------------------------------

ScriptedAdService::ScriptedAdService(AdScript s, AdSettings settings)
    : AdService(std::move(settings)), script(s) {}

void ScriptedAdService::initialize(const std::string& gameId, bool testMode) {
    ++initializeCount_;
    gameId_ = effectiveGameId(gameId);
    testMode_ = testMode;
    // Taken before the flag changes, so a second initialize() on a ready service sends no second
    // round of ready callbacks. registerPlacement() sends none itself, which is why placements
    // come first.
    const bool wasReady = isReady();
    initialized_ = true;
    if (!wasReady && isReady())
        for (const auto& p : placements()) notifyReady(p);
}

void AdService::registerPlacement(const std::string& placement) {
    if (std::find(placements_.begin(), placements_.end(), placement) == placements_.end())
        placements_.push_back(placement);
}

bool ScriptedAdService::knows(const std::string& placement) const {
    return std::find(placements().begin(), placements().end(), placement) != placements().end();
}

bool ScriptedAdService::isReady() const {
    // With no placement registered nothing is ready. `script` is read on each call, so changing it
    // takes effect at once.
    return initialized_ && !held_ && script != AdScript::Never && !placements().empty();
}

bool ScriptedAdService::isReady(const std::string& placement) const {
    return isReady() && knows(placement);
}

void ScriptedAdService::hold(bool held) {
    const bool wasReady = isReady();
    held_ = held;
    // Holding can't pass this test, as it never makes the service ready; releasing before
    // initialisation doesn't either.
    if (!wasReady && isReady())
        for (const auto& p : placements()) notifyReady(p);
}

void ScriptedAdService::show(const std::string& placement) {
    // Recorded before the readiness check, so refused requests appear in shown() too.
    shown_.push_back(placement);
    if (!isReady(placement)) {
        notifyError("placement " + placement + " is not ready");
        // A refused show still ends with a finished callback, though without a started one, so a
        // listener can rely on the finish alone to end its waiting.
        notifyFinished(placement, AdResult::Failed);
        return;
    }
    switch (script) {
        case AdScript::Finished:
            // Both callbacks run inside this call, so a caller must have its own state ready
            // before calling show().
            notifyStarted(placement);
            notifyFinished(placement, AdResult::Finished);
            break;
        case AdScript::Skipped:
            notifyStarted(placement);
            notifyFinished(placement, AdResult::Skipped);
            break;
        case AdScript::Failed:
        case AdScript::Never:  // not reachable: never ready
            notifyError("the video could not be played");
            notifyFinished(placement, AdResult::Failed);
            break;
    }
}

}  // namespace tf
