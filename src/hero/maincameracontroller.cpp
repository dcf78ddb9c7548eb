#include "hero/maincameracontroller.h"

#include "hero/anakarakterkontrol.h"
#include "host/animator.h"
#include "host/game.h"
#include "host/registry.h"
#include "host/scene.h"
#include "progress/Settings.h"
#include "progress/calm_motion.h"

namespace tf {

TF_REGISTER_COMPONENT(maincameracontroller);

void maincameracontroller::describe(Fields& f) {
    f("time", time, FieldUse::State);
    f("onetime", onetime, FieldUse::State);
    f("anakarakter", anakarakter, FieldUse::Required);
    f("canvas", canvas, FieldUse::Required);
    f("still", still, FieldUse::State);
}

void maincameracontroller::start() {
    const std::string where = scene().name() + ": maincameracontroller";
    still = progress::reduceMotion(store(), log(), where);
    quickStart_ = progress::Settings(store(), log(), where).quickStarts();
}

void maincameracontroller::frame() {
    if (quickStart_ && onetime) {
        // "Quick starts": no flight; the hero has the controls and the camera from the
        // first frame, as at the end of a flight.
        onetime = false;
        handOver();
        return;
    }
    // The fixed step, not the frame time: the flight waits a number of frames.
    time += game().time().fixedStep;
    if (time > 2 && onetime) {
        onetime = false;
        anakarakter->setEnabled(false);
        self().as<Animator>()->setTrigger("cameraactive"_param);
        // A sweep over the whole level and back in half a second is what reduced
        // motion spares the player: the view waits on the hero instead.
        if (still) self().as<Animator>()->enabled = false;
        startRoutine(gotoback());
    }
}

Routine maincameracontroller::gotoback() {
    co_await wait(4);
    self().as<Animator>()->setTrigger("cameranotactive"_param);
    startRoutine(anakarakteractive());
}

Routine maincameracontroller::anakarakteractive() {
    co_await wait(0.5);
    handOver();
}

void maincameracontroller::handOver() {
    handedOver_ = true;
    anakarakter->setEnabled(true);
    canvas->setActive(true);
    self().as<Animator>()->enabled = false;
}

}  // namespace tf
