#pragma once
/// The wizard of a final scene: its speech bubble shows from 4.5 s of the scene on, and
/// the letter animation ("mektup" on its own controller) starts once after 6 s.

#include "host/component.h"

namespace tf {

class finalwizardcontroll : public Component {
    TF_COMPONENT(finalwizardcontroll)

public:
    /// The wizard's speech bubble.
    Ref<Object> speakingBuble;

    void describe(Fields& f) override;
    void frame() override;

private:
    float finalwizardtime = 0;  ///< seconds since the scene started
    bool onetime = true;        ///< the letter trigger is still to be set
};

}  // namespace tf
