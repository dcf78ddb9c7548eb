#pragma once
/// The checks of a command line that look at the file system, made in main() after the
/// options and the input script are read and before anything runs.

#include <string>

#include "app/input_script.h"
#include "app/options.h"
#include "app/output_guard.h"

namespace tf {

/// Fills `guard` with what this run must not write: the player's save (only looked up
/// when the run writes a file at all: finding it makes its folder), the --save file, and
/// the game data, scenes/ and assets/ of `dataDir`. Then checks --dump, --screenshot,
/// every `dump` of `script` and --save itself, which must not lie in the game data nor
/// name an existing file that is not a Three Forms save (only the player's own save, or
/// a damaged save, is ever moved aside). False with `error` set to one line.
bool checkRunFiles(const Options& o, const InputScript& script, const std::string& dataDir,
                   OutputGuard& guard, std::string& error);

}  // namespace tf
