#pragma once
/// The music and effects volume buttons of a settings panel (the menu's settings panel
/// and the level's pause panel): a "−" and a "+" for each, in steps of 10 %, and a text
/// showing the volume ("Music 70 %"). Each press is written to the store at once
/// ("settings.musicVolume", "settings.effectsVolume"; Settings.h); the front end lays
/// them over what plays. The game's music and sound switches beside them keep their
/// meaning: off is silent whatever the volume.

#include "host/component.h"
#include "host/registry.h"

namespace tf {

class TextLabel;

class VolumeSliders : public Component {
    TF_COMPONENT(VolumeSliders)

public:
    void describe(Fields& f) override;
    void start() override;
    void textsChanged() override;

    /// Music volume by `step` percent (held within 0..100).
    void music(int step);
    /// Effects volume by `step` percent (held within 0..100).
    void effects(int step);

    /// "Music 70 %" ("volume.music" of the text tables).
    Ref<TextLabel> musicText;
    /// "Effects 70 %" ("volume.effects").
    Ref<TextLabel> effectsText;

private:
    void show();
    std::string where() const;
};

}  // namespace tf
