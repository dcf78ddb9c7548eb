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
/// Two more switches say what a level shows besides the play; neither changes it either:
/// - "Timer" ("settings.showTimer", off by default): the level's clock on the HUD
///   (`LevelTimer`), read when a level starts.
/// - "Ghost" ("settings.showGhost", on by default): the best run's ghost hero.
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
    void timerSwitch();
    void ghostSwitch();
    void textsChanged() override;

    /// The page (shown while open).
    Ref<Object> page;
    /// The labels on the switches.
    Ref<TextLabel> motionText;
    Ref<TextLabel> textText;
    Ref<TextLabel> shapesText;
    Ref<TextLabel> timerText;
    Ref<TextLabel> ghostText;

private:
    void flip(const progress::IntSetting& setting);
    void show();
    std::string where() const;
};

}  // namespace tf
