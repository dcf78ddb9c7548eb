#pragma once
/// The closing text: opens ("yaziyiac") in (9, 12) s after the scene starts, closes
/// ("yaziyikapa") in (12, 13] s, and at the first frame at or after 15 s returns to the
/// main menu by the name "AnaMenu", once. One rule per frame.

#include "host/component.h"

namespace tf {

class yaziyiac : public Component {
    TF_COMPONENT(yaziyiac)

public:
    void describe(Fields& f) override;
    void frame() override;

private:
    float finaltime = 0;   ///< seconds since the scene started
    bool onetime1 = true;  ///< the open trigger is still to be set
    bool onetime2 = true;  ///< the close trigger is still to be set
    bool onetime3 = true;  ///< the return to the menu is still to come
};

}  // namespace tf
