#pragma once
/// Attack zone of a patrolling monster: a trigger area that knows whether the hero
/// ("anakarakter") is inside. `MonsterScript` reads it through `flyingmonsteralani`.

#include "host/component.h"

namespace tf {

class monsteralanikodu : public Component {
    TF_COMPONENT(monsteralanikodu)

public:
    /// The hero is inside; set on entry, cleared on the first leave (not counted).
    bool monsterattack = false;

    bool monsteralanibool() const { return monsterattack; }

    void describe(Fields& f) override;
    void areaEnter(Object& other) override;
    void areaLeave(Object& other) override;
};

}  // namespace tf
