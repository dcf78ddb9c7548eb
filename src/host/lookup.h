#pragma once
/// A lookup by name that a component keeps as a member and reads every frame:
///
///   Lookup<kod4> sensor_{"kod4"};
///   ... find(sensor_)->yildiztrigger() ...
///
/// It answers what `Scene::find` answers (the first active object with exactly that
/// name, in creation order), seen as `T`, but searches the scene's name index only when
/// the scene's `namesVersion` moved since its last read: an object was made, renamed,
/// removed, activated or deactivated. Otherwise a read is one comparison.

#include <cstdint>
#include <string>
#include <utility>

#include "host/component.h"
#include "host/ref.h"
#include "host/scene.h"

namespace tf {

template <class T = Object>
class Lookup {
public:
    explicit Lookup(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    /// The handle as `scene.find(name())` gives it now; labelled `find("name")`.
    const Ref<T>& in(const Scene& scene) const {
        if (seen_ != scene.namesVersion()) {
            ref_ = scene.find(name_);
            seen_ = scene.namesVersion();
        }
        return ref_;
    }

private:
    std::string name_;
    mutable std::uint64_t seen_ = 0;  ///< versions start at 1
    mutable Ref<T> ref_;
};

template <class T>
const Ref<T>& Component::find(const Lookup<T>& lookup) const {
    return lookup.in(scene());
}

}  // namespace tf
