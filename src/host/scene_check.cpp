#include "host/scene_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "host/data_folder.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/scene_json.h"
#include "host/scene_loader.h"
#include "host/text_table.h"

namespace tf {

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

/// Names of the assets that exist, from assets/index.json (written by the asset
/// tools): {"sprites": [...], "clips": [...], "controllers": [...]}. Kinds the index
/// leaves out are not checked.
struct AssetIndex {
    std::map<std::string, std::set<std::string>> names;  ///< kind -> names
    bool present = false;
};

AssetIndex readAssetIndex(const std::string& dataDir, std::vector<std::string>& problems) {
    AssetIndex idx;
    json doc;
    std::string error;
    const FileRead read =
        readDataJson(dataDir, "assets", "index.json", JsonFile::Other, doc, error);
    if (read == FileRead::Missing) return idx;
    if (read != FileRead::Ok) {
        problems.push_back(error);
        return idx;
    }
    idx.present = true;
    const std::pair<const char*, const char*> kinds[] = {
        {"sprites", "sprite"}, {"clips", "clip"}, {"controllers", "controller"}};
    for (const auto& [key, kind] : kinds) {
        const auto it = doc.find(key);
        if (it == doc.end() || !it->is_array()) continue;
        auto& set = idx.names[kind];
        for (const auto& n : *it)
            if (n.is_string()) set.insert(n.get<std::string>());
    }
    return idx;
}

/// Folders under scenes/templates/ deeper than this are not read (a bind mount can make
/// a folder its own descendant).
constexpr int kMaxTemplateDepth = 16;

/// Adds the `.json` files under `rel` (relative to scenes/) to `files`. A folder that
/// cannot be read is one problem line; symlinks to folders are not followed, so a link
/// loop ends the walk instead of running it forever. Template files themselves may be
/// links; reading them checks where they lead.
void findTemplateFiles(const fs::path& scenes, const fs::path& rel, int depth,
                       std::vector<fs::path>& files, std::vector<std::string>& problems) {
    const std::string shown = "scenes/" + rel.generic_string();
    if (depth > kMaxTemplateDepth) {
        problems.push_back(shown + ": folders nested deeper than " +
                           std::to_string(kMaxTemplateDepth) + "; not read");
        return;
    }
    std::error_code ec;
    fs::directory_iterator it(scenes / rel, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path name = rel / it->path().filename();
        std::error_code kindError;
        const fs::file_status own = it->symlink_status(kindError);
        if (!kindError && fs::is_directory(own))
            findTemplateFiles(scenes, name, depth + 1, files, problems);
        else if (name.extension() == ".json")
            files.push_back(name);
    }
    if (ec) problems.push_back(shown + ": cannot read the folder (" + ec.message() + ")");
}

bool hasObjectNamed(const Scene& s, const std::string& name) {
    return std::any_of(s.objects().begin(), s.objects().end(),
                       [&](const std::shared_ptr<Object>& o) { return o->name == name; });
}

}  // namespace

int checkScenes(const std::string& dataDir, std::ostream& out) {
    std::vector<std::string> problems;

    Services services;
    auto loaderOwned = std::make_unique<SceneLoader>(dataDir);
    SceneLoader& loader = *loaderOwned;
    services.factory = std::move(loaderOwned);
    services.clock = std::make_unique<FakeClock>(0);
    services.dataDir = dataDir;
    Game game(std::move(services));

    std::string error;
    if (!game.manifest().loadFromData(dataDir, error)) {
        out << error << "\n";
        return 1;
    }
    const SceneManifest& manifest = game.manifest();
    {
        std::set<int> indices;
        std::set<std::string> names;
        for (const auto& e : manifest.entries()) {
            if (!indices.insert(e.index).second)
                problems.push_back("scenes/manifest.json: scene " + std::to_string(e.index) +
                                   ": listed twice");
            if (!names.insert(e.name).second)
                problems.push_back("scenes/manifest.json: scene \"" + e.name +
                                   "\": name listed twice");
        }
        for (int i = 0; i < manifest.requiredIndices; ++i)
            if (!indices.count(i))
                problems.push_back("scenes/manifest.json: scene " + std::to_string(i) +
                                   ": missing from the row");
        for (const SceneRequirement& r : manifest.requiredNames) {
            const SceneEntry* e = manifest.byName(r.name);
            if (!e)
                problems.push_back("scenes/manifest.json: scene \"" + r.name +
                                   "\": missing from the row");
            else if (r.index >= 0 && e->index != r.index)
                problems.push_back("scenes/manifest.json: \"" + r.name + "\" must be scene " +
                                   std::to_string(r.index));
        }
    }

    const AssetIndex assets = readAssetIndex(dataDir, problems);
    // Every language must say everything: a key one table lacks would show as the key.
    std::vector<TextTable> tables;
    if (hasTextTables(dataDir))
        for (const char* code : kLanguages)
            tables.push_back(TextTable::load(dataDir, code, problems));
    {
        std::set<std::string> keys;
        for (const TextTable& t : tables)
            for (const auto& [key, words] : t.entries()) keys.insert(key);
        for (const TextTable& t : tables)
            for (const std::string& key : keys)
                if (!t.has(key))
                    problems.push_back("assets/text/" + t.language() + ": no text for \"" + key +
                                       "\", which another language has");
    }
    const auto checkTextKeys = [&](const BuildReport& report) {
        for (const auto& k : report.textKeys)
            for (const TextTable& t : tables)
                if (!t.has(k.key))
                    problems.push_back(k.where + ": no text \"" + k.key + "\" in assets/text/" +
                                       t.language());
    };
    // The materials file is checked even where no scene names a material yet; scenes
    // that do name one would repeat its line, which is left out below.
    std::string materialsError;
    {
        std::map<std::string, FrictionMaterial> unused;
        if (!loader.materials(unused, materialsError)) problems.push_back(materialsError);
    }
    std::set<std::string> checkedFiles;
    for (const auto& e : manifest.entries()) {
        const std::string shown = "scenes/" + e.file;
        if (!checkedFiles.insert(e.file).second) continue;  // one file may serve two entries
        json doc;
        if (readDataJson(dataDir, "scenes", e.file, JsonFile::Scene, doc, error) != FileRead::Ok) {
            problems.push_back(error);
            continue;
        }
        Scene scene(game, e.index, e.name);
        scene.file = e.file;
        BuildReport report;
        loader.buildReport(scene, doc, shown, report);
        for (auto& line : report.errors)
            if (materialsError.empty() || line.find(materialsError) == std::string::npos)
                problems.push_back(std::move(line));
        checkTextKeys(report);
        for (const auto& l : report.lookups) {
            if (hasObjectNamed(scene, l.name)) continue;
            // A component of a template the scene copies at run time names the scene too.
            const bool own = l.where.rfind(shown + ": ", 0) == 0;
            problems.push_back((own ? "" : shown + ": ") + l.where + ": looks up the object \"" +
                               l.name + "\", which the scene lacks");
        }
        if (assets.present) {
            for (const auto& a : report.assets) {
                const auto kind = assets.names.find(a.kind);
                if (kind != assets.names.end() && !kind->second.count(a.name))
                    problems.push_back(a.where + ": no " + a.kind + " \"" + a.name +
                                       "\" in assets/index.json");
            }
        }
    }

    // Shared template files are checked on their own as well: a template no scene uses
    // yet must still be sound.
    const fs::path scenes = fs::path(dataDir) / "scenes";
    std::vector<fs::path> files;
    std::error_code ec;
    if (fs::is_directory(scenes / "templates", ec))
        findTemplateFiles(scenes, "templates", 0, files, problems);
    std::sort(files.begin(), files.end());
    for (const auto& rel : files) {
        const std::string shown = "scenes/" + rel.generic_string();
        json doc;
        if (readDataJson(dataDir, "scenes", rel.generic_string(), JsonFile::Scene, doc, error) !=
            FileRead::Ok) {
            problems.push_back(error);
            continue;
        }
        Scene scratch(game, -1, "templates");
        BuildReport report;
        loader.checkTemplateFile(scratch, doc, shown, report);
        for (auto& line : report.errors)
            if (materialsError.empty() || line.find(materialsError) == std::string::npos)
                problems.push_back(std::move(line));
        checkTextKeys(report);
    }

    // A template used by several scenes reports its problems once.
    std::set<std::string> seen;
    int count = 0;
    for (const auto& line : problems) {
        if (!seen.insert(line).second) continue;
        out << line << "\n";
        ++count;
    }
    return count;
}

}  // namespace tf
