#pragma once
/// Component types by name, for scene files. Nothing registers itself: the game fills the
/// registry from one list (game/components.cpp) before its first scene is loaded, and
/// each component's .cpp file has one `TF_REGISTER_COMPONENT(Type);` line that makes the
/// function the list calls.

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

    /// The registry scene files are read with; empty until the game's list fills it.
    static ComponentRegistry& instance();
    /// Registers (or replaces) the factory for `name`.
    bool add(const std::string& name, Factory f);
    /// Registers `Type` under its `kTypeName`.
    template <class Type>
    void add() {
        add(Type::kTypeName, [] { return std::make_unique<Type>(); });
    }
    /// A new component, or nullptr when the name is unknown.
    std::unique_ptr<Component> create(const std::string& name) const;
    bool has(const std::string& name) const { return factories_.count(name) != 0; }
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace tf

/// Defines `tf::registerComponent_Type(ComponentRegistry&)`, the function the game's
/// component list calls. Put it in namespace tf in the component's .cpp file, where the
/// type is complete.
#define TF_REGISTER_COMPONENT(Type)                             \
    void registerComponent_##Type(::tf::ComponentRegistry& r) { \
        r.add<Type>();                                          \
    }                                                           \
    static_assert(true)
