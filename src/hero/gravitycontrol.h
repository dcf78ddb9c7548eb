#pragma once
/// On a ground object ("yer", "yer2", "yer3" …): whether the hero stands on it, from
/// the contact with the body tagged "anakarakter".

#include "host/component.h"

namespace tf {

class gravitycontrol : public Component {
    TF_COMPONENT(gravitycontrol)

public:
    /// The hero touches this ground (contact stay sets it, contact end clears it).
    bool thereisgravity = false;

    bool gravityetkin() const { return thereisgravity; }

    void describe(Fields& f) override;
    void contactStay(Object& other) override;
    void contactEnd(Object& other) override;
};

}  // namespace tf
