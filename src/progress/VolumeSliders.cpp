/*
 * Changes the two volumes by a step and shows them as text. Each press builds a short-lived
 * settings model, adds the step to the stored percentage and writes the sum back through it. Both
 * labels are then redrawn from the store, so they show the value that was kept, not the sum that
 * was asked for.
 */
#include "progress/VolumeSliders.h"

#include <string>

#include "host/game.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "progress/Settings.h"
#include "progress/text_keys.h"

namespace tf {

TF_REGISTER_COMPONENT(VolumeSliders);

void VolumeSliders::describe(Fields& f) {
    f("musicText", musicText, FieldUse::Required);
    f("effectsText", effectsText, FieldUse::Required);
    f.op("music", [this](int step) { music(step); });
    f.op("effects", [this](int step) { effects(step); });
}

std::string VolumeSliders::where() const {
    return scene().name() + ": " + object().path() + ": VolumeSliders";
}

void VolumeSliders::start() {
    show();
}

void VolumeSliders::textsChanged() {
    show();
}

void VolumeSliders::music(int step) {
    progress::Settings s(store(), log(), where());
    // At 100 a step of 10 asks for 110, which the model holds at 100.
    s.setMusicVolume(s.musicVolume() + step);
    show();
}

void VolumeSliders::effects(int step) {
    progress::Settings s(store(), log(), where());
    s.setEffectsVolume(s.effectsVolume() + step);
    show();
}

void VolumeSliders::show() {
    const progress::Settings s(store(), log(), where());
    const TextTable& words = game().texts();
    musicText->text =
        words.format(progress::text::kMusicVolume, {{"percent", std::to_string(s.musicVolume())}});
    effectsText->text = words.format(progress::text::kEffectsVolume,
                                     {{"percent", std::to_string(s.effectsVolume())}});
}

}  // namespace tf
