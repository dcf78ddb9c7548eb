#pragma once
/// Reading JSON data files (scenes, templates, assets, settings) with error lines that
/// point into the file. Every data file the game reads goes through here: a broken or
/// hostile file (bad syntax, a number beyond double range, brackets nested absurdly
/// deep) is one error line, never an exception.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace tf {

/// Arrays and objects nested deeper than this are refused while parsing, so that
/// nothing that walks a document (copies, merges, dumps, the scene builder) can run out
/// of stack on it. Scene data needs far less (docs/scene-format.md, "Limits").
constexpr std::size_t kMaxJsonNesting = 1024;

/// Parses `text`; false with `error` = "FILE: line L, column C: bad JSON: what" on
/// failure (`out` is then null). An empty `file` leaves out the "FILE: " part, for
/// callers that name the file themselves.
bool parseJsonText(const std::string& text, const std::string& file, nlohmann::json& out,
                   std::string& error);

/// Reads and parses the file at `path`; `file` is the name used in error lines.
bool readJsonFile(const std::string& path, const std::string& file, nlohmann::json& out,
                  std::string& error);

/// "a number", "a string", "null" ... for "expected X, got Y" lines.
std::string jsonKind(const nlohmann::json& j);

/// `j` as JSON text for a file or an error line. Strings that are not UTF-8 (log lines,
/// store texts and file names may hold any bytes) are written with U+FFFD in place of
/// the bad bytes instead of throwing. `indent` < 0 writes one line.
std::string jsonText(const nlohmann::json& j, int indent = -1);

}  // namespace tf
