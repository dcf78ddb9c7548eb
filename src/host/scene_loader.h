#pragma once
/// Builds scenes and template copies from the JSON files under scenes/
/// (docs/scene-format.md). Scene data is bound to components through the field list
/// each component gives in `describe`; references are resolved after the whole scene
/// is built, so they may point forwards.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "host/game.h"

namespace tf {

class SceneLoader : public SceneFactory {
public:
    /// `dataDir` holds scenes/ and assets/ (TF_DATA_DIR when run from the build tree).
    explicit SceneLoader(std::string dataDir);
    ~SceneLoader() override;

    bool build(Scene& into, const SceneEntry& entry, std::string& error) override;
    std::shared_ptr<Object> instantiate(Scene& into, const Template& t, Vec3 p) override;

    /// Builds `into` from an in-memory scene document (tests, tools). `file` names it
    /// in error lines.
    bool buildFromJson(Scene& into, const nlohmann::json& doc, const std::string& file,
                       std::string& error);

    const std::string& dataDir() const { return dataDir_; }

private:
    struct Impl;
    std::string dataDir_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
