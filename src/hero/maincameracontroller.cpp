#include "hero/maincameracontroller.h"

#include "hero/anakarakterkontrol.h"
#include "host/animator.h"
#include "host/game.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(maincameracontroller);

void maincameracontroller::describe(Fields& f) {
    f("time", time, FieldUse::State);
    f("onetime", onetime, FieldUse::State);
    f("anakarakter", anakarakter, FieldUse::Required);
    f("canvas", canvas, FieldUse::Required);
}

void maincameracontroller::frame() {
    // The fixed step, not the frame time: the flight waits a number of frames.
    time += game().time().fixedStep;
    if (time > 2 && onetime) {
        onetime = false;
        anakarakter->setEnabled(false);
        self().as<Animator>()->setTrigger("cameraactive");
        startRoutine(gotoback());
    }
}

Routine maincameracontroller::gotoback() {
    co_await wait(4);
    self().as<Animator>()->setTrigger("cameranotactive");
    startRoutine(anakarakteractive());
}

Routine maincameracontroller::anakarakteractive() {
    co_await wait(0.5);
    anakarakter->setEnabled(true);
    canvas->setActive(true);
    self().as<Animator>()->enabled = false;
}

}  // namespace tf
