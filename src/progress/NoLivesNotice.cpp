/*
 * Shows or hides every notice each frame by a read-only look at the lives. The words are built
 * once per frame and shared by all notices, with the time included only when a next life is due.
 */
#include "progress/NoLivesNotice.h"

#include <string>

#include "host/game.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "progress/life_timers.h"
#include "progress/text_keys.h"

namespace tf {

TF_REGISTER_COMPONENT(NoLivesNotice);

void NoLivesNotice::describe(Fields& f) {
    f("notices", notices, FieldUse::Required);
}

void NoLivesNotice::frame() {
    const progress::LivesView v = progress::peekLives(store(), game().clock());
    const bool none = v.count == 0;
    const TextTable& table = game().texts();
    const std::string words = v.nextLifeIn
                                  ? table.format(progress::text::kNoLivesUntil,
                                                 {{"time", progress::clockText(*v.nextLifeIn)}})
                                  : table.format(progress::text::kNoLives);
    for (const Ref<TextLabel>& n : notices) {
        TextLabel* t = n.get();
        // An empty entry in the list is skipped, so the others still update.
        if (!t) continue;
        Object& o = *n.object();
        // Written only on a change: an idle menu changes nothing on screen.
        if (o.activeSelf() != none) o.setActive(none);
        // A hidden notice keeps its old words; they are renewed in the same pass that shows it.
        if (none && t->text != words) t->text = words;
    }
}

}  // namespace tf
