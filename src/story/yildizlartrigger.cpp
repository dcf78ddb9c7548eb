/*
 * Turns each change of the polled toggle into the next star's animation and sound.
 */
#include "story/yildizlartrigger.h"

#include "hero/kod4.h"
#include "host/animator.h"
#include "host/audio.h"
#include "host/registry.h"
#include "progress/level_progress.h"

namespace tf {

TF_REGISTER_COMPONENT(yildizlartrigger);

void yildizlartrigger::describe(Fields& f) {
    f("i", i, FieldUse::State);
    f("yildizboolbefore", yildizboolbefore, FieldUse::State);
    f("yildizboolafter", yildizboolafter, FieldUse::State);
    f.looksUp("kod4");
}

void yildizlartrigger::frame() {
    yildizboolafter = find(sensor_)->yildizbool;
    if (yildizboolafter == yildizboolbefore) return;
    yildizboolbefore = yildizboolafter;
    // The count before this star: the first flip gives 0 and "1star", the third 2 and "3star".
    const int n = i++;
    static constexpr AnimatorParamId kTriggers[] = {"1star"_param, "2star"_param, "3star"_param};
    // Must precede the lookup, as the count runs on past the table's three entries.
    if (n > 2) return;
    self().as<Animator>()->setTrigger(kTriggers[n]);
    if (progress::soundOn(store())) self().as<AudioSource>()->play();
}

}  // namespace tf
