#pragma once
/// The boss's fire. At its start call (right after the boss created it) it aims once at
/// the hero's position of that moment, then moves 0.4 world units per fixed step along
/// that direction, whatever the hero does. It has no contact handling: only its own
/// 10 s routine removes it.

#include "host/component.h"

namespace tf {

class iskeletatesikontrol : public Component {
    TF_COMPONENT(iskeletatesikontrol)

public:
    void describe(Fields& f) override;
    void start() override;
    void fixedStep() override;

private:
    Routine yoket();

    Ref<Object> anakarakter;
    /// Unit direction to the hero at the start call; zero when the hero stood on the
    /// fire (length 0.00001 or less).
    Vec3 vector{};
};

}  // namespace tf
