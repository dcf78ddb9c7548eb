/*
 * Polls the hero's form and compares it with the last one seen, so the hero need not announce a
 * change. start() has to run before frame(), since it fetches the animator and the first form to
 * compare with.
 */
#include "hero/smokeanimationscript.h"

#include "hero/anakarakterkontrol.h"
#include "host/animator.h"
#include "host/audio.h"
#include "host/input.h"
#include "host/registry.h"
#include "progress/level_progress.h"

namespace tf {

TF_REGISTER_COMPONENT(smokeanimationscript);

void smokeanimationscript::describe(Fields& f) {
    f("playerAnimController", playerAnimController, FieldUse::State);
    f("characternom", characternom, FieldUse::State);
    f("characternobefore", characternobefore, FieldUse::State);
    f.looksUp("anakarakter");
}

int smokeanimationscript::heroForm() const {
    return find(hero_)->forms.characterNo;
}

void smokeanimationscript::start() {
    playerAnimController = self().as<Animator>();
    playerAnimController.setLabel("playerAnimController");
    characternom = heroForm();
    // Both values start equal, so the hero's initial form causes no puff.
    characternobefore = characternom;
}

void smokeanimationscript::frame() {
    characternom = heroForm();
    if (characternom != characternobefore) {
        characternobefore = characternom;
        puff();
    }
    if (input().keyDown(Key::R)) puff();
}

void smokeanimationscript::puff() {
    playerAnimController->setTrigger("smoke"_param);
    // The animation is triggered already, so switching sound off silences the puff without hiding
    // it.
    if (!progress::soundOn(store())) return;
    const Ref<AudioSource> source = self().as<AudioSource>();
    source->setVolume(0.3f);
    source->play();
}

}  // namespace tf
