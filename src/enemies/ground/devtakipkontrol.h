#pragma once
/// Chase zone of a guarding monster. The hero ("anakarakter") or a fire shot ("fire")
/// entering it starts a chase; the chase lasts until the monster's boundary sensor
/// (`sinirkontrol`) reaches a boundary marker. The hero leaving does not end it. Once
/// the monster has died and gone, the zone only keeps its flag.

#include "host/component.h"

namespace tf {

class sinirkontrolscript;
class takipedenmonsterkontrol;

class devtakipkontrol : public Component {
    TF_COMPONENT(devtakipkontrol)

public:
    /// A chase is on; the monster copies it into its mode selection every frame.
    bool devfollow = false;
    /// The monster's boundary sensor (scene data).
    Ref<sinirkontrolscript> sinirkontrol;
    /// The guarding monster this zone serves (scene data).
    Ref<takipedenmonsterkontrol> akillidev;

    bool devfollowbool() const { return devfollow; }

    void describe(Fields& f) override;
    void frame() override;
    void areaEnter(Object& other) override;
};

}  // namespace tf
