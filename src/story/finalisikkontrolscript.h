#pragma once
/// A light of a final scene: switches on ("isikac") in the first frame after 1 s and off
/// ("isikkapa") at 8 s of the scene, each once.

#include "host/component.h"

namespace tf {

class finalisikkontrolscript : public Component {
    TF_COMPONENT(finalisikkontrolscript)

public:
    void describe(Fields& f) override;
    void frame() override;

private:
    float finaltime = 0;   ///< seconds since the scene started
    bool onetime1 = true;  ///< "isikac" is still to be set
    bool onetime2 = true;  ///< "isikkapa" is still to be set
};

}  // namespace tf
