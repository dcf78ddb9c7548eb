/*
 * Builds, stores and picks the time trials' runs: `keepBestRun` turns the game's current record
 * into text under the scene's key, and `raceRun` later reads such text back for the ghost.
 */
#include "progress/run_store.h"

#include "host/game.h"
#include "host/log.h"
#include "host/store.h"
#include "progress/Settings.h"

namespace tf::progress {

RunHeader runHeader(Game& game, long long steps, long long milliseconds) {
    const RunRecord& r = game.runRecord();
    RunHeader h;
    h.level = r.scene;
    h.frames = static_cast<long long>(r.frames.size());
    h.steps = steps;
    h.ms = milliseconds;
    h.seed = r.seed;
    h.fixedStep = r.fixedStep;
    h.layersOff = r.layersOff;
    // These values come from the store at the moment of this call, not from the record.
    for (const IntSetting& s : kRunSettings)
        h.settings.emplace_back(s.key, readSetting(game.store(), game.log(), "run", s));
    return h;
}

void keepBestRun(Game& game, long long steps, long long milliseconds) {
    const RunRecord& r = game.runRecord();
    // A negative scene number is turned away too; returning here leaves an earlier best run in
    // place.
    if (r.overflowed || r.scene < 0) {
        game.log().write("time trial: the run of scene " + std::to_string(r.scene) +
                         " was too long to keep");
        return;
    }
    const RunHeader h = runHeader(game, steps, milliseconds);
    game.store().setText(bestRunKey(r.scene), writeRunScript(r, h.frames, runHeaderLines(h)));
}

std::string raceRun(const Store& store, int n) {
    // The key's presence decides, so an imported run wins without any comparison of times.
    if (store.hasKey(rivalRunKey(n))) return store.getText(rivalRunKey(n));
    return store.hasKey(bestRunKey(n)) ? store.getText(bestRunKey(n)) : std::string();
}

}  // namespace tf::progress
