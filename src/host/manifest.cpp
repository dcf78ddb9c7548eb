#include "host/manifest.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/scene_json.h"

namespace tf {

bool SceneManifest::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the scene manifest";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    if (!parseJsonText(text.str(), path, j, error)) return false;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        error = path + ": not a scene manifest (expected {\"scenes\": [...]})";
        return false;
    }
    entries_.clear();
    for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& e = j["scenes"][i];
        if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() ||
            !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
            !e["file"].is_string()) {
            error = path + ": scenes[" + std::to_string(i) + "]: needs index (int), name and file";
            return false;
        }
        entries_.push_back(
            {e["index"].get<int>(), e["name"].get<std::string>(), e["file"].get<std::string>()});
    }
    const auto slash = path.find_last_of('/');
    folder = slash == std::string::npos ? "." : path.substr(0, slash);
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
    const auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (ec == std::errc() && ptr == key.data() + key.size()) return byIndex(index);
    return byName(key);
}

}  // namespace tf
