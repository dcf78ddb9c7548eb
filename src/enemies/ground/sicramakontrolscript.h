#pragma once
/// Jump sensor of a jumping follower: true while it overlaps a jump marker (an area
/// tagged "justcollider"). Set on area stay, so it is renewed in every physics step.

#include "host/component.h"

namespace tf {

class sicramakontrolscript : public Component {
    TF_COMPONENT(sicramakontrolscript)

public:
    bool sicramafunction() const { return sicramaactive; }

    void describe(Fields& f) override;
    void areaStay(Object& other) override;
    void areaLeave(Object& other) override;

private:
    bool sicramaactive = false;
};

}  // namespace tf
