/*
 * Turns a JSON scene manifest into a list of entries plus the requirements on that list, and
 * answers lookups by index or name. Both loaders read the text and hand it to one parser,
 * differing in the name used in error lines and in the folder recorded. The lookups scan in file
 * order and return pointers into the list, so adding an entry or loading again can invalidate
 * them.
 */
#include "host/manifest.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "host/data_folder.h"
#include "host/scene_json.h"

namespace tf {

bool SceneManifest::load(const std::string& path, std::string& error) {
    std::string text;
    if (readWholeFile(path, path, kDataFileLimit, text, error) != FileRead::Ok) return false;
    // "scenes/manifest.json" gives the folder "scenes"; a bare "manifest.json" gives ".".
    const auto slash = path.find_last_of('/');
    return parse(text, path, slash == std::string::npos ? "." : path.substr(0, slash), error);
}

bool SceneManifest::loadFromData(const std::string& dataDir, std::string& error) {
    std::string text;
    if (readDataFile(dataDir, "scenes", "manifest.json", kDataFileLimit, text, error) !=
        FileRead::Ok)
        return false;
    return parse(text, "scenes/manifest.json", dataDir + "/scenes", error);
}

bool SceneManifest::parse(const std::string& text, const std::string& path, const std::string& from,
                          std::string& error) {
    nlohmann::json j;
    if (!parseJsonText(text, path, j, error)) return false;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        error = path + ": not a scene manifest (expected {\"scenes\": [...]})";
        return false;
    }
    // Earlier failures leave the old entries in place; a later one leaves the new ones read so
    // far, so callers must go by the return value.
    entries_.clear();
    for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& e = j["scenes"][i];
        // The order matters: reading a missing key from a const JSON object is undefined, so
        // contains has to come first.
        if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() ||
            !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
            !e["file"].is_string()) {
            error = path + ": scenes[" + std::to_string(i) + "]: needs index (int), name and file";
            return false;
        }
        entries_.push_back(
            {e["index"].get<int>(), e["name"].get<std::string>(), e["file"].get<std::string>()});
    }
    requiredIndices = 0;
    requiredNames.clear();
    if (j.contains("required")) {
        const auto& r = j["required"];
        // Both parts are optional, but a negative count such as −1 is refused, since the parser
        // stores it as signed.
        const bool shaped = r.is_object() &&
                            (!r.contains("indices") || r["indices"].is_number_unsigned()) &&
                            (!r.contains("names") || r["names"].is_array());
        if (!shaped) {
            error = path + ": required: needs indices (a count) and names (a list)";
            return false;
        }
        requiredIndices = r.value("indices", 0);
        for (std::size_t i = 0; r.contains("names") && i < r["names"].size(); ++i) {
            const auto& n = r["names"][i];
            if (!n.is_object() || !n.contains("name") || !n["name"].is_string() ||
                (n.contains("index") && !n["index"].is_number_integer())) {
                error = path + ": required.names[" + std::to_string(i) +
                        "]: needs a name, and an index (int) where one is given";
                return false;
            }
            requiredNames.push_back({n["name"].get<std::string>(), n.value("index", -1)});
        }
    }
    folder = from;
    return true;
}

const SceneEntry* SceneManifest::byIndex(int index) const {
    for (const auto& e : entries_)
        if (e.index == index) return &e;
    return nullptr;
}

const SceneEntry* SceneManifest::byName(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneEntry* SceneManifest::byIndexOrName(const std::string& key) const {
    int index = 0;
    // The whole key must be a number to count as an index: "3" looks up index 3, while "3a" stops
    // at the "a" and is taken as a name. An empty key or one too big for int also falls through to
    // the name.
    const auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (ec == std::errc() && ptr == key.data() + key.size()) return byIndex(index);
    return byName(key);
}

}  // namespace tf
