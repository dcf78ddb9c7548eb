#pragma once
/// The wake-up area of a level's small flying monsters (on the object named
/// "MakeMonsterActive"): latches once the hero has entered it.

#include "host/component.h"

namespace tf {

class makeactivescript : public Component {
    TF_COMPONENT(makeactivescript)

public:
    void describe(Fields& f) override;
    void areaEnter(Object& other) override;

    /// Whether the hero has entered the area; once true it stays true.
    bool makeactivefunction() const { return smallflyingmonsteractive; }

private:
    bool smallflyingmonsteractive = false;
};

}  // namespace tf
