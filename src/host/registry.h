#pragma once
/// Component types by name, for scene files. Each game component's .cpp file has one
/// `TF_REGISTER_COMPONENT(Type);` line.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tf {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& instance();
    bool add(const std::string& name, Factory f);
    /// A new component, or nullptr when the name is unknown.
    std::unique_ptr<Component> create(const std::string& name) const;
    bool has(const std::string& name) const { return factories_.count(name) != 0; }
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace tf

#define TF_CONCAT_INNER(a, b) a##b
#define TF_CONCAT(a, b) TF_CONCAT_INNER(a, b)
#define TF_REGISTER_COMPONENT(Type)                                          \
    [[maybe_unused]] static const bool TF_CONCAT(tf_registered_, __LINE__) = \
        ::tf::ComponentRegistry::instance().add(Type::kTypeName,             \
                                                [] { return std::make_unique<Type>(); })
