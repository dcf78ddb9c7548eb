#pragma once
/// A teleport area: the hero ("anakarakter") entering it is moved to `istenenyer` (all
/// three coordinates) and the portal plays "isinla". Other bodies pass unnoticed.

#include "host/component.h"

namespace tf {

class Animator;

class portalscript : public Component {
    TF_COMPONENT(portalscript)

public:
    /// Destination.
    Ref<Object> istenenyer;

    void describe(Fields& f) override;
    void start() override;
    void areaEnter(Object& other) override;

private:
    Ref<Animator> animator;  ///< own controller, taken at the start call
};

}  // namespace tf
