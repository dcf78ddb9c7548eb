#pragma once
/// Reading scene-data JSON with error lines that point into the file.

#include <nlohmann/json.hpp>
#include <string>

namespace tf {

/// Parses `text`; false with `error` = "FILE: line L, column C: bad JSON: what" on failure.
bool parseJsonText(const std::string& text, const std::string& file, nlohmann::json& out,
                   std::string& error);

/// Reads and parses the file at `path`; `file` is the name used in error lines.
bool readJsonFile(const std::string& path, const std::string& file, nlohmann::json& out,
                  std::string& error);

/// "a number", "a string", "null" ... for "expected X, got Y" lines.
std::string jsonKind(const nlohmann::json& j);

}  // namespace tf
