#pragma once
/// Says on the main menu itself that no life is left and when the next one comes back,
/// before the player taps a level (which opens the advert offer instead). Each notice
/// text is shown while the store holds no life and hidden otherwise; its words follow
/// the countdown.
///
/// It only reads the store (`peekLives`); `MenuKontrol` brings lives back and counts
/// them. Calls: frame.

#include <vector>

#include "host/component.h"
#include "host/registry.h"

namespace tf {

class TextLabel;

class NoLivesNotice : public Component {
    TF_COMPONENT(NoLivesNotice)

public:
    void describe(Fields& f) override;
    void frame() override;

    /// The notices, each "No lives left: the next one comes back in 19:59".
    std::vector<Ref<TextLabel>> notices;
};

}  // namespace tf
