#include "host/scene_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "host/game.h"
#include "host/scene.h"
#include "host/scene_json.h"
#include "host/scene_loader.h"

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
    const std::string path = dataDir + "/assets/index.json";
    if (!fs::exists(path)) return idx;
    json doc;
    std::string error;
    if (!readJsonFile(path, "assets/index.json", doc, error)) {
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
    Game game(std::move(services));

    std::string error;
    const std::string manifestPath = dataDir + "/scenes/manifest.json";
    if (!game.manifest().load(manifestPath, error)) {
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
        for (int i = 0; i <= 16; ++i)
            if (!indices.count(i))
                problems.push_back("scenes/manifest.json: scene " + std::to_string(i) +
                                   ": missing from the row");
        for (const char* name : {"AnaMenu", "FinalScene1"})
            if (!names.count(name))
                problems.push_back(std::string("scenes/manifest.json: scene \"") + name +
                                   "\": missing from the row");
        const SceneEntry* menu = manifest.byName("AnaMenu");
        if (menu && menu->index != 0)
            problems.push_back("scenes/manifest.json: \"AnaMenu\" must be scene 0");
    }

    const AssetIndex assets = readAssetIndex(dataDir, problems);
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
        if (!readJsonFile(dataDir + "/scenes/" + e.file, shown, doc, error)) {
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
    const fs::path templates = fs::path(dataDir) / "scenes" / "templates";
    std::vector<fs::path> files;
    if (fs::is_directory(templates))
        for (const auto& entry : fs::recursive_directory_iterator(templates))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& p : files) {
        const std::string shown =
            "scenes/" + fs::relative(p, fs::path(dataDir) / "scenes").generic_string();
        json doc;
        if (!readJsonFile(p.string(), shown, doc, error)) {
            problems.push_back(error);
            continue;
        }
        Scene scratch(game, -1, "templates");
        BuildReport report;
        loader.checkTemplateFile(scratch, doc, shown, report);
        for (auto& line : report.errors)
            if (materialsError.empty() || line.find(materialsError) == std::string::npos)
                problems.push_back(std::move(line));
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
