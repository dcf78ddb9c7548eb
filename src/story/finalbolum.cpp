/*
 * Leads the boss level from its opening dialogue to the final scene. One clock and a set of
 * one-time flags drive the dialogue, while a separate watch on the boss's health records the win
 * and starts the routine that changes the scene.
 */
#include "story/finalbolum.h"

#include "enemies/boss_and_air/iskeletkontrol.h"
#include "host/game.h"
#include "host/registry.h"
#include "host/scene.h"
#include "progress/Settings.h"
#include "progress/level_progress.h"

namespace tf {

TF_REGISTER_COMPONENT(finalbolum);

void finalbolum::describe(Fields& f) {
    f("bubble1", bubble1, FieldUse::Required);
    f("bubble2", bubble2, FieldUse::Required);
    f("mtime", mtime, FieldUse::State);
    f("onetime1", onetime1, FieldUse::State);
    f("onetime2", onetime2, FieldUse::State);
    f("anakarakter", anakarakter, FieldUse::Required);
    f("onetime", onetime, FieldUse::State);
    f("cansayisii", cansayisii, FieldUse::State);
    f("dusman", dusman, FieldUse::Required);
    f("onetime3", onetime3, FieldUse::State);
}

void finalbolum::start() {
    const progress::Settings settings(store(), log(), scene().name() + ": finalbolum");
    quickStart_ = settings.quickStarts();
}

void finalbolum::frame() {
    mtime += deltaTime();
    // A quick start passes the dialogue over and lets the hero in at once.
    if (quickStart_ && onetime) {
        // With both bubble flags cleared, the first two branches below fail and the third is
        // reached in this same frame.
        onetime1 = false;
        onetime2 = false;
    }

    // The else-if chain allows one step per frame: if a long frame takes the clock from 0 to 6 s,
    // the steps still follow in order over three frames.
    if (mtime > 1 && onetime1) {
        onetime1 = false;
        bubble1->setActive(true);
    } else if (mtime > 3 && onetime2) {
        onetime2 = false;
        bubble1->setActive(false);
        bubble2->setActive(true);
    } else if ((mtime > 5 || quickStart_) && onetime) {
        bubble2->setActive(false);
        anakarakter->setActive(true);
        onetime = false;
    }

    // The boss's object goes 1.5 s after its death; from then on there is nothing to watch.
    if (!dusman.object()) return;
    cansayisii = dusman->hearts.cansayisi;
    if (cansayisii <= 0 && onetime3) {
        onetime3 = false;
        // Saved before the 4.5 s wait, so the stars are kept even if the scene is left during it.
        progress::recordBossStars(store(), scene().index());
        startRoutine(finish());
    }
}

Routine finalbolum::finish() {
    co_await wait(4.5);
    game().loadScene("FinalScene1");
}

}  // namespace tf
