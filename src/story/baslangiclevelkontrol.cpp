/*
 * Runs the clock that the intro's actors read and leaves the scene when it is over. The skip
 * button only moves this clock, so a skipped intro ends through the same branch of `frame()` as a
 * watched one.
 */
#include "story/baslangiclevelkontrol.h"

#include "host/game.h"
#include "host/registry.h"
#include "host/scene.h"
#include "progress/level_progress.h"

namespace tf {

TF_REGISTER_COMPONENT(baslangiclevelkontrol);

namespace {
constexpr float kEnd = 52;     // seconds
constexpr float kSkipTo = 51;  // seconds
}  // namespace

void baslangiclevelkontrol::describe(Fields& f) {
    f("baslangicleveltime", baslangicleveltime);
    f("skip", skip, FieldUse::Required);
    f.op("timeartir", [this](int i) { timeartir(i); });
}

void baslangiclevelkontrol::start() {
    // Done before any time has passed, so leaving the intro midway still keeps the next scene
    // unlocked.
    progress::unlockAfter(store(), scene().index());
}

void baslangiclevelkontrol::frame() {
    baslangicleveltime += deltaTime();
    if (baslangicleveltime > kEnd) {
        skip->setActive(false);
        game().loadScene(scene().index() + 1);
    }
}

void baslangiclevelkontrol::timeartir(int i) {
    if (i == 1) baslangicleveltime = kSkipTo;
}

}  // namespace tf
