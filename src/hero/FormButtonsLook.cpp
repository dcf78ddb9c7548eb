#include "hero/FormButtonsLook.h"

#include "hero/anakarakterkontrol.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace tf {

TF_REGISTER_COMPONENT(FormButtonsLook);

void FormButtonsLook::describe(Fields& f) {
    f("marks", marks, FieldUse::Required);
    f("action", action, FieldUse::Required);
    f("firePicture", firePicture);
    f("howlPicture", howlPicture);
    f("howlEndPicture", howlEndPicture);
}

void FormButtonsLook::lateFrame() {
    const anakarakterkontrol* hero = find(hero_).get();
    if (!hero) return;
    const int form = hero->forms.characterNo;
    // Written only on a change: a still screen stays still.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        Object* m = marks[i].object();
        const bool on = static_cast<int>(i) == form;
        if (m && m->activeSelf() != on) m->setActive(on);
    }
    // The crow has no action; its button is hidden and keeps the last picture.
    const SpriteName* want =
        form == 0   ? &firePicture
        : form == 2 ? (hero->abilities.wolfhareketiptal ? &howlEndPicture : &howlPicture)
                    : nullptr;
    if (want && action->sprite.name != want->name) action->sprite = *want;
}

}  // namespace tf
