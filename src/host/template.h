#pragma once
/// A template: a reusable object assembly from scene data (the hero's fire, the
/// boss's fire, an enemy with its zone and hearts). `Scene::instantiate` makes copies.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tf {

struct Template {
    std::string name;
    /// The object tree as written in the scene format; shared by every copy.
    std::shared_ptr<const nlohmann::json> data;
    bool empty() const { return !data; }
};

}  // namespace tf
