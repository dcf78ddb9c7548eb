#pragma once
/// The state dump of a running game (docs/dump.md): the active scene, time, scene loads,
/// every object with its parts and every listed component field, the store, the log
/// and the layer rules. Written by `--dump FILE` and by the input script's `dump`.

#include <nlohmann/json.hpp>
#include <string>

namespace tf {

class Game;

nlohmann::json dumpGame(Game& game);
/// A number as the dump writes it: six significant digits (a float reads back as 0.1
/// rather than 0.10000000149011612), null when it is not finite.
nlohmann::json dumpNumber(double v);
/// False with `error` set when the file cannot be written. The keys of `more` (an object,
/// when given: what a front end adds, such as the time trials' ghost) join the dump's.
bool writeDump(Game& game, const std::string& file, std::string& error,
               const nlohmann::json* more = nullptr);

}  // namespace tf
