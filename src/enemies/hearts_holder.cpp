/*
 * Keeps an enemy's health count in step with its heart objects and times the showing of their
 * holder. Hearts go from the end of the list.
 */
#include "enemies/hearts_holder.h"

#include "host/component.h"
#include "host/scene.h"

namespace tf {

void HeartsHolder::describe(Fields& f) {
    describeHolder(f);
    describeHearts(f);
    describeCount(f);
}

void HeartsHolder::describeHolder(Fields& f) {
    f("canyeri", canyeri, FieldUse::Required);
}

void HeartsHolder::describeHearts(Fields& f) {
    f("canlar", canlar);
}

void HeartsHolder::describeCount(Fields& f, FieldUse use) {
    f("cansayisi", cansayisi, use);
}

void HeartsHolder::show(Component& owner) {
    // Without this stop an earlier hit's timer would hide the holder too soon: hits at 0 s and 2 s
    // would hide it at 3 s instead of 5 s.
    owner.scene().routines().stop(hiding_);
    canyeri->setActive(true);
    hideLater(owner);
}

void HeartsHolder::hideLater(Component& owner) {
    hiding_ = owner.scene().routines().start(owner, hideAfter(kShowSeconds));
}

Routine HeartsHolder::hideAfter(double seconds) {
    co_await wait(seconds);
    canyeri->setActive(false);
}

HeartLoss HeartsHolder::loseHeart() {
    if (cansayisi < 1) return HeartLoss::None;
    // The lookup is checked, so a count above the list's size throws before anything changes.
    Object& heart = *canlar.at(cansayisi - 1);
    heart.scene().destroy(heart);
    --cansayisi;
    if (cansayisi > 0) return HeartLoss::Hurt;
    cansayisi = -1;
    return HeartLoss::Killed;
}

}  // namespace tf
