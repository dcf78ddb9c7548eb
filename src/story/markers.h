#pragma once
/// The marker components: levels attach them to tell objects apart (camera areas, the
/// on-screen controls of a keyboard scene, pieces of scenery); they have no fields and
/// no behaviour. One class serves every marker name; each copy answers to the name it
/// was made under, so scene files, the dump and `--check` see the names as before.
/// The names and what each marks are listed in markers.cpp.

#include "host/component.h"

namespace tf {

class ComponentRegistry;

class Marker : public Component {
public:
    /// `typeName`: the registered name it is made under (a string that outlives it).
    explicit Marker(const char* typeName) : typeName_(typeName) {}
    const char* typeName() const override { return typeName_; }
    /// Named at run time, so without TF_COMPONENT: it says which calls it hears itself.
    std::uint8_t eventsHeard() const override {
        return typeid(*this) == typeid(Marker) ? eventsOverriddenBy<Marker>() : kAllEvents;
    }

private:
    const char* typeName_;
};

/// Registers the class under each of the marker names (called by the game's component list,
/// src/game/components.cpp).
void registerMarkers(ComponentRegistry& r);

}  // namespace tf
