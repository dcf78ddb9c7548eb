#pragma once
/// Faces its object once at the start call by the sign of its body's x velocity:
/// right at (1, 1, 1), left at (−1, 1, 1) with the log line "ee"; at rest nothing.

#include "host/body.h"
#include "host/component.h"

namespace tf {

class FlyingEnemyControll : public Component {
    TF_COMPONENT(FlyingEnemyControll)

public:
    void describe(Fields& f) override;
    void start() override;

private:
    Ref<Body> fizik;
};

}  // namespace tf
