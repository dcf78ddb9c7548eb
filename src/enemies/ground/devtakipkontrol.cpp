#include "enemies/ground/devtakipkontrol.h"

#include "enemies/ground/sinirkontrolscript.h"
#include "enemies/ground/takipedenmonsterkontrol.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(devtakipkontrol);

void devtakipkontrol::describe(Fields& f) {
    f("devfollow", devfollow, FieldUse::State);
    f("sinirkontrol", sinirkontrol, FieldUse::Required);
    f("akillidev", akillidev, FieldUse::Required);
}

void devtakipkontrol::frame() {
    // While the sensor stays on a marker this clears in every frame, so an entry then
    // lasts one frame at most. The sensor rides on the monster and goes when it dies;
    // the zone then has nothing left to end.
    if (sinirkontrol && sinirkontrol->sinirkontrol) devfollow = false;
}

void devtakipkontrol::areaEnter(Object& other) {
    if (other.tag == "anakarakter" && !devfollow) {
        devfollow = true;
        if (auto* monster = akillidev.get()) monster->followingFunctionActive = true;
    }
    if (other.tag == "fire" && !devfollow) {
        devfollow = true;
        // Only until the monster's next frame call, which copies `devfollow` anyway.
        if (auto* monster = akillidev.get()) monster->followingFunctionActive = false;
    }
}

}  // namespace tf
