/*
 * Settles, before a run starts, which files it may write and whether its save can be used. The
 * guard is filled first, because the checks of the options and of the script's dumps ask it; the
 * save is then judged by its place and last by its content. The first refusal ends the checks, so
 * `error` holds one message.
 */
#include "app/file_checks.h"

#include <algorithm>
#include <utility>

#include "app/shown_text.h"
#include "app/user_folder.h"
#include "host/save_probe.h"

namespace tf {

namespace {

// Why --save may not be used as it is; empty when it may.
std::string saveProblem(SaveFileKind kind) {
    // The kinds that break out give an empty string, which the caller takes as no objection.
    switch (kind) {
        case SaveFileKind::NotDatabase:
            return "is not an SQLite database, so not a Three Forms save";
        case SaveFileKind::OtherDatabase:
            return "is an SQLite database that is not a Three Forms save";
        case SaveFileKind::NotFile:
            return "is not a file";
        case SaveFileKind::Missing:
        case SaveFileKind::Empty:
        case SaveFileKind::Save:
        case SaveFileKind::Unreadable:  // the store says why it cannot use it
            break;
    }
    return {};
}

}  // namespace

bool checkRunFiles(const Options& o, const InputScript& script, const std::string& dataDir,
                   OutputGuard& guard, std::string& error) {
    // A `dump` line in the script counts as writing, just like the three options.
    const bool writes =
        !o.dump.empty() || !o.screenshot.empty() || !o.exportFile.empty() ||
        std::any_of(script.events.begin(), script.events.end(),
                    [](const InputEvent& e) { return e.kind == InputEvent::Kind::Dump; });
    // Only the name: looking must not make the player's folder.
    if (const std::string folder = userDataFolder(); writes && !folder.empty())
        guard.protectSave(folder + "save.sqlite");
    guard.protectSave(o.save);
    guard.protectFolder(dataDir + "/scenes");
    guard.protectFolder(dataDir + "/assets");

    std::string why;
    for (const auto& [option, file] :
         {std::pair{"--dump", &o.dump}, std::pair{"--screenshot", &o.screenshot}}) {
        if (!file->empty() && !guard.allows(*file, why)) {
            error = std::string("threeforms: ") + option + ": " + inQuotes(*file, 60) + " " + why +
                    "; choose another file";
            return false;
        }
    }
    for (const InputEvent& e : script.events) {
        if (e.kind == InputEvent::Kind::Dump && !guard.allows(e.path, why)) {
            error = script.file + ":" + std::to_string(e.line) + ": dump: " + inQuotes(e.path, 60) +
                    " " + why + "; choose another file";
            return false;
        }
    }

    // Neither of these names a file on disk, so there is nothing to probe.
    if (o.save.empty() || o.save == ":memory:") return true;
    // A second guard, because `guard` now protects the --save path itself and cannot be asked
    // about it; this one knows only the two data folders.
    OutputGuard data;
    data.protectFolder(dataDir + "/scenes");
    data.protectFolder(dataDir + "/assets");
    if (!data.allows(o.save, why)) {
        error = "threeforms: --save: " + inQuotes(o.save, 60) + " " + why + "; choose another file";
        return false;
    }
    if (const std::string problem = saveProblem(probeSaveFile(o.save)); !problem.empty()) {
        error = "threeforms: --save: " + inQuotes(o.save, 60) + " " + problem +
                "; it is left alone (name a new file, or :memory:)";
        return false;
    }
    return true;
}

}  // namespace tf
