#pragma once
/// Attack zone of a giant, a guarding monster or a jumping follower: knows whether the
/// hero ("anakarakter") is inside, and when `akillidev` is a guarding monster
/// (`takipedenmonsterkontrol`) writes the same flag into that monster's `attack`.

#include "host/component.h"

namespace tf {

class devinalanikodu : public Component {
    TF_COMPONENT(devinalanikodu)

public:
    bool devattack = false;
    /// Optional: the guarding monster this zone serves (scene data).
    Ref<Object> akillidev;

    bool devinalanibool() const { return devattack; }

    void describe(Fields& f) override;
    void areaEnter(Object& other) override;
    void areaLeave(Object& other) override;

private:
    void tellMonster(bool attack) const;
};

}  // namespace tf
