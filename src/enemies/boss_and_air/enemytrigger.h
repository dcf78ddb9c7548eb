#pragma once
/// The hit receiver of the path-following flyer: a solid collider that flips its hit
/// flag at each contact with the hero's fire. `EnemyGFX` counts the flips.

#include "host/component.h"

namespace tf {

class enemytrigger : public Component {
    TF_COMPONENT(enemytrigger)

public:
    void describe(Fields& f) override;
    void start() override;
    void contactBegin(Object& other) override;

    /// The hit flag. A toggle: two hits between two reads look like none.
    bool enemytriggerfunction() const { return triggerforgame; }

private:
    bool triggerforgame = false;
};

}  // namespace tf
