/*
 * Keeps the hero's form and the animator in step: change writes both, and cycle goes through it.
 */
#include "hero/hero_forms.h"

#include "host/animator.h"
#include "host/object.h"
#include "host/widgets.h"

namespace tf {

void HeroForm::describe(Fields& f, FieldUse use) {
    f("characterNo", characterNo, use);
}

void HeroForm::change(Animator& anim, int form) {
    characterNo = form;
    // The number is set before the trigger, so the transition it fires finds the new form.
    anim.setInt("characterNo"_param, characterNo);
    anim.setTrigger("changeCharacter"_param);
}

void LevelForms::describeButton(Fields& f) {
    f("characterbefore", characterbefore, FieldUse::State);
    f("attack", attack, FieldUse::Required);
}

void LevelForms::showAttack(bool on) {
    attack.as<Object>()->setActive(on);
}

}  // namespace tf
