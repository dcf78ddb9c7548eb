/*
 * Maps type names to factories in one shared instance, so a component can be built from its name
 * alone.
 */
#include "host/registry.h"

#include "host/component.h"

namespace tf {

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::add(const std::string& name, Factory f) {
    // Assignment lets a later registration win; emplace would keep the first.
    factories_[name] = std::move(f);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name) const {
    const auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    // The map yields names in sorted order, not registration order.
    for (const auto& [name, f] : factories_) out.push_back(name);
    return out;
}

}  // namespace tf
