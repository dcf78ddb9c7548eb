#include "progress/LevelTimer.h"

#include <climits>
#include <cmath>

#include "hero/anakarakterkontrol.h"
#include "hero/maincameracontroller.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/store.h"
#include "host/widgets.h"
#include "progress/Settings.h"
#include "progress/best_times.h"
#include "progress/run_store.h"
#include "progress/store_keys.h"
#include "story/finalbolum.h"

namespace tf {

TF_REGISTER_COMPONENT(LevelTimer);

void LevelTimer::describe(Fields& f) {
    f("display", display, FieldUse::Required);
    f("fight", fight);
    f("timed", timed, FieldUse::State);
    f("running", running_, FieldUse::State);
    f("finished", finished_, FieldUse::State);
    f("dead", dead, FieldUse::State);
    f("steps", stepCount, FieldUse::State);
    f("bestAtStart", bestAtStart, FieldUse::State);
    f("newBest", newBest, FieldUse::State);
    f("shown", shown, FieldUse::State);
}

std::string LevelTimer::where() const {
    return scene().name() + ": " + object().path() + ": LevelTimer";
}

void LevelTimer::start() {
    const int n = scene().index();
    timed = progress::timedScene(n);
    shown = timed && progress::Settings(store(), log(), where()).showTimer();
    if (timed) bestAtStart = progress::readBestTime(store(), log(), where(), n);
    Ref<Object>(display)->setActive(shown);
    showTime();
}

int LevelTimer::milliseconds() const {
    const double ms =
        std::round(static_cast<double>(stepCount) * static_cast<double>(time().fixedStep) * 1000.0);
    return ms >= INT_MAX ? INT_MAX : static_cast<int>(ms);
}

int LevelTimer::bestMilliseconds() const {
    if (!finished_) return bestAtStart;
    const int run = milliseconds();
    return bestAtStart == 0 || run < bestAtStart ? run : bestAtStart;
}

void LevelTimer::fixedStep() {
    if (!timed || finished_ || dead) return;
    if (!running_) {
        const maincameracontroller* camera = find(camera_).get();
        if (!camera || !camera->handedOver()) return;
        running_ = true;
    }
    settle();
    if (running_) ++stepCount;
}

void LevelTimer::lateFrame() {
    if (running_) settle();
    showTime();
}

void LevelTimer::settle() {
    const anakarakterkontrol* hero = find(hero_).get();
    // The boss level's finish is the fight, whatever the hero's own flags say.
    const bool reached = fight.object() ? fight->won() : hero && hero->stars.finishplace;
    if (reached) {
        finish();
    } else if (hero && hero->health.finish) {
        running_ = false;
        dead = true;
    }
}

void LevelTimer::finish() {
    running_ = false;
    finished_ = true;
    const int ms = milliseconds();
    // The best time and whatever a new best brings with it reach the save together.
    const Store::Transaction together(store());
    if (progress::recordBestTime(store(), scene().index(), ms)) {
        newBest = true;
        onNewBestTime();
    }
}

void LevelTimer::onNewBestTime() {
    // The run of a new best time is what its ghost replays from now on (run_store.h).
    progress::keepBestRun(game(), stepCount, milliseconds());
}

void LevelTimer::showTime() {
    if (!shown) return;
    // A death leaves no time to show; the try-again banner says what happened.
    if (dead) {
        if (Ref<Object>(display)->activeSelf()) Ref<Object>(display)->setActive(false);
        return;
    }
    const std::string words = progress::formatTime(milliseconds());
    // Written only on a change: a paused level changes nothing on screen.
    if (display->text != words) display->text = words;
}

}  // namespace tf
