#pragma once
/// A contact sensor of the hero: touching a ground (tag "yer") and having touched an
/// enemy (tag "enemy", never cleared). No other component reads its flags.
///
/// One class serves two registered names, "kod2" and "kod3": levels put either on the
/// hero's parts, and the dump and input scripts name each by the name it was made under.

#include "host/component.h"

namespace tf {

class ComponentRegistry;

class ContactSensor : public Component {
public:
    /// `typeName`: the registered name it is made under (a string that outlives it).
    explicit ContactSensor(const char* typeName) : typeName_(typeName) {}
    const char* typeName() const override { return typeName_; }
    /// Named at run time, so without TF_COMPONENT: it says which calls it hears itself.
    std::uint8_t eventsHeard() const override {
        return typeid(*this) == typeid(ContactSensor) ? eventsOverriddenBy<ContactSensor>()
                                                      : kAllEvents;
    }

    bool grounded = false;  ///< touching a ground
    bool die = false;       ///< an enemy was touched; never cleared

    bool diecode() const { return die; }
    bool groundedcode() const { return grounded; }

    void describe(Fields& f) override;
    void contactBegin(Object& other) override;
    void contactEnd(Object& other) override;

private:
    const char* typeName_;
};

/// Registers the class under "kod2" and "kod3" (called by the game's component list,
/// src/game/components.cpp).
void registerContactSensors(ComponentRegistry& r);

}  // namespace tf
