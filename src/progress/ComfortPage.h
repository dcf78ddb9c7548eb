#pragma once
/// The menu's "Comfort" page: three switches that change how the game looks and moves,
/// never what it does. Sits on the menu object beside `MenuKontrol`; the settings
/// panel's "Comfort" button calls `open` and the page's buttons call the rest.
///
/// - "Reduce motion" ("settings.reduceMotion"): clouds drift and the camera moves calmer
///   (calm_motion.h); read when a level or the intro starts.
/// - "Larger text" ("settings.largerText"): every text one step larger (the drawer's
///   `ComfortLook`), from the next frame on, this page included.
/// - "Shapes as well as colours" ("settings.shapes"): the form buttons, the hero, spikes
///   and lava carry shapes of their own, from the next frame on.
///
/// Each press is one write through the settings model. The words shown come from the text
/// tables ("comfort.motion": "Reduce motion: {state}", text_keys.h), in the player's
/// language, and are written again when it changes.

#include <string>

#include "host/component.h"
#include "host/registry.h"

namespace tf {

class TextLabel;

namespace progress {
struct IntSetting;
}

class ComfortPage : public Component {
    TF_COMPONENT(ComfortPage)

public:
    void describe(Fields& f) override;

    /// Shows the page with the stored settings.
    void open();
    /// Hides the page (the settings panel is behind it).
    void close();
    /// Each switches its setting and writes it at once.
    void motionSwitch();
    void textSwitch();
    void shapesSwitch();
    void textsChanged() override;

    /// The page (shown while open).
    Ref<Object> page;
    /// The labels on the three switches.
    Ref<TextLabel> motionText;
    Ref<TextLabel> textText;
    Ref<TextLabel> shapesText;

private:
    void flip(const progress::IntSetting& setting);
    void show();
    std::string where() const;
};

}  // namespace tf
