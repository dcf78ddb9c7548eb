#include "progress/NoLivesNotice.h"

#include <string>

#include "host/game.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "progress/life_timers.h"

namespace tf {

TF_REGISTER_COMPONENT(NoLivesNotice);

void NoLivesNotice::describe(Fields& f) {
    f("notices", notices, FieldUse::Required);
}

void NoLivesNotice::frame() {
    const progress::LivesView v = progress::peekLives(store(), game().clock());
    const bool none = v.count == 0;
    std::string words = "No lives left";
    if (v.nextLifeIn) words += ": the next one comes back in " + progress::clockText(*v.nextLifeIn);
    for (const Ref<TextLabel>& n : notices) {
        TextLabel* t = n.get();
        if (!t) continue;
        Object& o = *n.object();
        // Written only on a change: an idle menu changes nothing on screen.
        if (o.activeSelf() != none) o.setActive(none);
        if (none && t->text != words) t->text = words;
    }
}

}  // namespace tf
