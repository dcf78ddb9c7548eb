/*
 * Works in three passes: collect the listed widgets and their scene places, fill in places for
 * missing mirror partners, then show each found control by the stored layout. Both arrays are
 * indexed by controlIndex(), so the scene may list the controls in any order or leave some out.
 */
#include "progress/ControlsLayout.h"

#include <array>
#include <string>

#include "host/log.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "progress/control_layout.h"

namespace tf {

TF_REGISTER_COMPONENT(ControlsLayout);

void ControlsLayout::describe(Fields& f) {
    f("controls", controls, FieldUse::Required);
    f("applied", applied, FieldUse::State);
}

void ControlsLayout::start() {
    using namespace progress;
    const std::string where = scene().name() + ": " + object().path() + ": ControlsLayout";
    // Every place is taken before any is changed: a mirrored control stands where its
    // partner's own place is.
    std::array<Object*, kControlCount> found{};
    std::array<ControlPlace, kControlCount> homes{};
    for (std::size_t n = 0; n < controls.size(); ++n) {
        Object* o = controls[n].object();
        if (!o || !o->ui()) {
            log().write(where + ": controls[" + std::to_string(n) + "] is no widget; skipped");
            continue;
        }
        const int i = controlIndex(o->name);
        // The negative test comes first because it guards the array index. The first entry with a
        // given name keeps the slot.
        if (i < 0 || found[static_cast<std::size_t>(i)]) {
            log().write(where + ": " + o->path() +
                        (i < 0 ? " is not a control the player can place" : " is listed twice") +
                        "; skipped");
            continue;
        }
        found[static_cast<std::size_t>(i)] = o;
        homes[static_cast<std::size_t>(i)] = homePlace(*o);
    }
    // A control without its partner mirrors in its own place.
    for (int i = 0; i < kControlCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const auto p = static_cast<std::size_t>(mirrorPartner(i));
        // When only k of a pair is found, p gets the mirror image of k's place, so mirroring that
        // place again leads back to where k stands. A control that is its own partner is left
        // alone.
        if (!found[p] && found[k]) homes[p] = mirrored(homes[k]);
    }

    const TouchLayout layout = readTouchLayout(store(), log(), where);
    for (int i = 0; i < kControlCount; ++i)
        if (Object* o = found[static_cast<std::size_t>(i)])
            showControl(*o, shownPlace(layout, homes, i), shownScale(layout, i),
                        shownAlpha(layout));
    applied = true;
}

}  // namespace tf
