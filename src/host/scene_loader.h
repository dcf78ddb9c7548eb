#pragma once
/// Builds scenes and template copies from the JSON files under scenes/
/// (docs/scene-format.md). Scene data is bound to components through the field list
/// each component gives in `describe`; references are resolved after the whole scene
/// is built, so they may point forwards.

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "host/assets.h"
#include "host/game.h"

namespace tf {

/// Everything a build noticed, for `--check` and tests. A game load only needs `errors`.
struct BuildReport {
    /// One line each: `file: object/path: component.field: what is wrong`.
    std::vector<std::string> errors;
    /// An object a component finds by name at run time.
    struct LookUp {
        std::string where;  ///< "file: object/path: component"
        std::string name;
    };
    std::vector<LookUp> lookups;
    /// A sprite, clip or animator controller named by scene data.
    struct AssetUse {
        std::string where;  ///< "file: object/path: component.field"
        std::string kind;   ///< "sprite", "clip" or "controller"
        std::string name;
    };
    std::vector<AssetUse> assets;
    /// A key of the text tables named by a text widget.
    struct TextKeyUse {
        std::string where;  ///< "file: object/path: text.key"
        std::string key;
    };
    std::vector<TextKeyUse> textKeys;
};

class SceneLoader : public SceneFactory {
public:
    /// `dataDir` holds scenes/ and assets/ (the front end's data folder).
    explicit SceneLoader(std::string dataDir);
    ~SceneLoader() override;

    bool build(Scene& into, const SceneEntry& entry, std::string& error) override;
    std::shared_ptr<Object> instantiate(Scene& into, const Template& t, Vec3 p) override;

    /// Builds `into` from an in-memory scene document (tests, tools). `file` names it
    /// in error lines.
    bool buildFromJson(Scene& into, const nlohmann::json& doc, const std::string& file,
                       std::string& error);

    /// Like `buildFromJson`, but goes on after an error and reports every problem, the
    /// names looked up and the assets named (also those of the templates the scene uses).
    bool buildReport(Scene& into, const nlohmann::json& doc, const std::string& file,
                     BuildReport& report);

    /// Checks a shared template file (scenes/templates/...): every template in it is
    /// copied into `scratch`. References outside the copy are not resolved there.
    bool checkTemplateFile(Scene& scratch, const nlohmann::json& doc, const std::string& file,
                           BuildReport& report);

    /// The friction materials of assets/materials.json; false with `error` set when the
    /// file is broken (a missing file means no materials).
    bool materials(std::map<std::string, FrictionMaterial>& out, std::string& error);

    const std::string& dataDir() const { return dataDir_; }

private:
    struct Impl;
    std::string dataDir_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
