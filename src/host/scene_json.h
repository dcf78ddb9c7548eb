#pragma once
/// Reading JSON data files (scenes, templates, assets, settings) with error lines that
/// point into the file. Every data file the game reads goes through here: a broken or
/// hostile file (bad syntax, a number beyond double range, brackets nested absurdly
/// deep) is one error line, never an exception. Files of the data folder are read by
/// `readDataJson`, which keeps them inside it and reads only regular files (data_folder.h).

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "host/file_read.h"

namespace tf {

/// Arrays and objects nested deeper than this are refused while parsing, so that
/// nothing that walks a document (copies, merges, dumps, the scene builder) can run out
/// of stack on it. Scene data needs far less (docs/scene-format.md, "Limits").
constexpr std::size_t kMaxJsonNesting = 1024;

/// Parses `text`; false with `error` = "FILE: line L, column C: bad JSON: what" on
/// failure (`out` is then null). An empty `file` leaves out the "FILE: " part, for
/// callers that name the file themselves. Only with `quote` (scene files, see
/// `readDataJson`) may "what" quote the text at the fault; otherwise it holds no bytes of
/// the file but a number too large for a double.
bool parseJsonText(const std::string& text, const std::string& file, nlohmann::json& out,
                   std::string& error, bool quote = false);

/// What a JSON file of the data is read as. Only scene files (scenes and templates, named
/// `*.json`) have the text at a fault quoted in their error lines; a picture named where a
/// scene should be, and the game's other JSON files, are never echoed.
enum class JsonFile { Scene, Other };

/// Reads and parses `name`, relative to `folder` of the data folder `dataDir` (see
/// data_folder.h); error lines call it "FOLDER/NAME". A file that is not valid JSON is
/// `Refused`.
FileRead readDataJson(const std::string& dataDir, const std::string& folder,
                      const std::string& name, JsonFile kind, nlohmann::json& out,
                      std::string& error);

/// "a number", "a string", "null" ... for "expected X, got Y" lines.
std::string jsonKind(const nlohmann::json& j);

/// `j` as JSON text for a file or an error line. Strings that are not UTF-8 (log lines,
/// store texts and file names may hold any bytes) are written with U+FFFD in place of
/// the bad bytes instead of throwing. `indent` < 0 writes one line.
std::string jsonText(const nlohmann::json& j, int indent = -1);

}  // namespace tf
