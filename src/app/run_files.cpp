/*
 * Moves recorded runs between the store and files, and brings a run's settings to the store it is
 * played with. An export copies the kept text unchanged once its header parses and the guard
 * allows the target. An import trusts no claim in the header about the finish: it replays the run
 * as a ghost and keeps the text only when the step counts agree. The header parser is shared by
 * export, import and `runHeaderOf`, while `applyRunSettings` works on a header already parsed.
 */
#include "app/run_files.h"

#include <fstream>

#include "app/ghost_race.h"
#include "app/input_script.h"
#include "app/options.h"
#include "app/output_guard.h"
#include "app/shown_text.h"
#include "host/file_read.h"
#include "host/game.h"
#include "host/log.h"
#include "host/manifest.h"
#include "host/store.h"
#include "progress/Settings.h"
#include "progress/best_times.h"
#include "progress/run_store.h"
#include "progress/store_keys.h"

namespace tf {

namespace {}  // namespace

// Returns 0 when written, `kUsageError` for an unknown level or a guarded target, and 1 when there
// is no usable run or the write fails. All checks come before the file is opened, because opening
// truncates it.
int exportRun(const Store& store, const SceneManifest& manifest, const std::string& level,
              const std::string& file, const OutputGuard& guard, std::ostream& out,
              std::ostream& err) {
    const SceneEntry* entry = manifest.byIndexOrName(level);
    if (!entry) {
        err << "threeforms: --export-run: the scene row has no scene " << inQuotes(level, 40)
            << "\n";
        return kUsageError;
    }
    // A missing key and an empty text both end up as an empty run, reported as no best run.
    const std::string key = progress::bestRunKey(entry->index);
    const std::string run = store.hasKey(key) ? store.getText(key) : std::string();
    RunHeader header;
    std::string error;
    if (run.empty()) {
        err << "threeforms: --export-run: " << entry->name << " has no best run yet (finish it "
            << "in a new best time first)\n";
        return 1;
    }
    if (!parseRunHeader(run, header, error)) {
        err << "threeforms: --export-run: the kept run of " << entry->name << " is broken ("
            << error << "); nothing written\n";
        return 1;
    }
    // `error` is reused here for the guard's reason, which completes the sentence after the file
    // name.
    if (!guard.allows(file, error)) {
        err << "threeforms: --export-run: " << inQuotes(file, 60) << " " << error
            << "; choose another file\n";
        return kUsageError;
    }
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << run;
    // Closed before the test, so that a failure to write out the buffered bytes is seen as well as
    // a failed open.
    f.close();
    if (!f) {
        err << "threeforms: --export-run: cannot write " << inQuotes(file, 60) << "\n";
        return 1;
    }
    // Enough seconds for the run and the finish after it.
    const long long seconds = header.frames / 60 + 4;
    // The printed command names no --fps, so it runs at the default 60 that the division assumes.
    // For 1850 frames it gives 30 + 4 = 34 seconds; the run itself takes about 30.8, and the
    // dropped fraction still leaves over 3 for the finish.
    out << "threeforms: wrote the best run of " << entry->name << " ("
        << progress::formatTime(static_cast<int>(header.ms)) << ") to " << file
        << "; play it with: threeforms --headless "
        << "--scene " << entry->index << " --input " << file << " --seconds " << seconds << "\n";
    return 0;
}

// Returns 0 when the run is kept and 1 for any refusal. The store is written once, after the last
// check, so a refused run leaves it as it was.
int importRun(Store& store, const std::string& dataDir, const SceneManifest& manifest,
              const std::string& file, std::ostream& out, std::ostream& err) {
    std::string text, error;
    const FileRead read = readWholeFile(file, file, kScriptFileLimit, text, error);
    if (read == FileRead::Missing) error = file + ": cannot read the run";
    if (read != FileRead::Ok) {
        err << "threeforms: --import-run: " << error << "\n";
        return 1;
    }
    auto fail = [&](const std::string& what) {
        err << "threeforms: --import-run: " << file << ": " << what << "; nothing kept\n";
        return 1;
    };
    if (text.find('\0') != std::string::npos)
        return fail("not a text file (a run is lines of text)");
    RunHeader header;
    if (!parseRunHeader(text, header, error)) return fail(error);
    if (!progress::timedScene(header.level))
        return fail("scene " + std::to_string(header.level) + " has no level clock to race on");
    // Parsed only as a check, for the parser's own message; the ghost below is started from the
    // text.
    InputScript script;
    if (!parseInputScript(text, file, script, error)) {
        // The parser names the file itself.
        err << "threeforms: --import-run: " << error << "; nothing kept\n";
        return 1;
    }
    std::unique_ptr<GhostRace> ghost = GhostRace::start(text, dataDir, manifest, error);
    if (!ghost) return fail(error);
    while (!ghost->over()) ghost->follow(ghost->world().sceneSteps() + 1000, 100000);
    // The replay has been driven in stretches, each aiming 1000 steps past the current count,
    // until it is over. A negative result means it ended without a finish.
    const long long steps = ghost->finishSteps();
    if (steps < 0)
        return fail("the run does not reach the level's finish (it claims " +
                    progress::formatTime(static_cast<int>(header.ms)) + ")");
    // The match is exact: a run claiming 1500 steps that finishes after 1499 is refused.
    if (steps != header.steps)
        return fail("the run reaches the finish after " + std::to_string(steps) +
                    " steps, not the " + std::to_string(header.steps) + " it claims");
    // Keyed by the level alone, and kept as the whole original text.
    store.setText(progress::rivalRunKey(header.level), text);
    const SceneEntry* entry = manifest.byIndex(header.level);
    out << "threeforms: kept the run of " << (entry ? entry->name : std::to_string(header.level))
        << " (" << progress::formatTime(static_cast<int>(header.ms))
        << "); its ghost races in that level from now on\n";
    return 0;
}

// Empty both for a file that cannot be read and for one without a valid header; the reason is
// dropped.
std::optional<RunHeader> runHeaderOf(const std::string& file) {
    std::string text, error;
    if (readWholeFile(file, file, kScriptFileLimit, text, error) != FileRead::Ok) return {};
    RunHeader h;
    if (!parseRunHeader(text, h, error)) return {};
    return h;
}

// An in-memory store takes the run's values. Any other store is left unchanged and a difference is
// only logged: a run recorded with 3 against a saved 1 leaves the 1 and writes a line.
void applyRunSettings(const RunHeader& header, Store& store, bool inMemory, Log& log) {
    for (const auto& [key, value] : header.settings) {
        for (const progress::IntSetting& s : progress::kRunSettings) {
            // Only keys listed in `kRunSettings` get past this, so a run file cannot set other
            // entries of the store; an unlisted key is skipped silently.
            if (key != s.key) continue;
            const int now = progress::readSetting(store, log, "settings", s);
            if (inMemory)
                store.setInt(key, value);
            else if (now != value)
                log.write("run: played with " + key + " " + std::to_string(value) +
                          ", this save has " + std::to_string(now) +
                          "; the run may play differently (--save :memory: takes the run's)");
        }
    }
}

}  // namespace tf
