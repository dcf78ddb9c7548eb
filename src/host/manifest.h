#pragma once
/// The scene row: index → file and name (scenes/manifest.json), and what the game needs
/// of the row (its "required" part, which `--check` holds the row to): the first so many
/// indices, and scenes by name (at a given index, where it matters).

#include <optional>
#include <string>
#include <vector>

namespace tf {

/// A scene the game asks for by name; `index` −1 when any index will do.
struct SceneRequirement {
    std::string name;
    int index = -1;
};

struct SceneEntry {
    int index = 0;
    std::string name;
    std::string file;  ///< relative to the scenes folder
};

class SceneManifest {
public:
    /// Reads the manifest at `path` (tools, tests); false with `error` set (one line) when it
    /// cannot.
    bool load(const std::string& path, std::string& error);
    /// Reads scenes/manifest.json of the data folder `dataDir`, which the game does at
    /// start-up and `--check` does first.
    bool loadFromData(const std::string& dataDir, std::string& error);
    void add(SceneEntry e) { entries_.push_back(std::move(e)); }
    const SceneEntry* byIndex(int index) const;
    const SceneEntry* byName(const std::string& name) const;
    /// A number ("3") or a name ("Level3").
    const SceneEntry* byIndexOrName(const std::string& key) const;
    const std::vector<SceneEntry>& entries() const { return entries_; }
    /// The folder the files are relative to.
    std::string folder;
    /// Scenes 0 .. `requiredIndices` − 1 must all be in the row.
    int requiredIndices = 0;
    std::vector<SceneRequirement> requiredNames;

private:
    /// `path` names the file in error lines; `from` becomes `folder`.
    bool parse(const std::string& text, const std::string& path, const std::string& from,
               std::string& error);
    std::vector<SceneEntry> entries_;
};

}  // namespace tf
