#pragma once
/// The time trials' command lines (docs/time-trials.md):
///
///     threeforms --export-run 3 best3.txt    the best run of level 3 as an input script
///     threeforms --import-run friend3.txt    a friend's run, raced as level 3's ghost
///
/// Both use the player's save (or --save). An exported run plays again with
/// `threeforms --headless --scene 3 --input best3.txt --seconds S` (its header says S).
/// An imported run is checked before it is kept: its header, its script, that it holds
/// only a player's input, and that it really finishes its level at the time it claims
/// (it is played once, without a window). Each problem is one line naming the file.

#include <optional>
#include <ostream>
#include <string>

#include "host/run_record.h"

namespace tf {

class Log;
class OutputGuard;
class SceneManifest;
class Store;

/// Writes the best run of the level `level` (an index or a name in `manifest`) kept in
/// `store` to `file`, unless `guard` refuses the file. Returns the exit status.
int exportRun(const Store& store, const SceneManifest& manifest, const std::string& level,
              const std::string& file, const OutputGuard& guard, std::ostream& out,
              std::ostream& err);

/// Checks the run in `file` against the scenes of `dataDir` and keeps it in `store` as
/// the run its level's ghost races. Returns the exit status.
int importRun(Store& store, const std::string& dataDir, const SceneManifest& manifest,
              const std::string& file, std::ostream& out, std::ostream& err);

/// The run header of the input script `file`, when it is a kept run (an exported one).
std::optional<RunHeader> runHeaderOf(const std::string& file);

/// Before a kept run plays headless: into a store in memory (`--save :memory:`) go the
/// settings the run was played with; a real save keeps its own, with one log line for
/// each that differs (the run may then play differently).
void applyRunSettings(const RunHeader& header, Store& store, bool inMemory, Log& log);

}  // namespace tf
