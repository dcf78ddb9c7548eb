#include "enemies/ground/follow_offset.h"

namespace tf {

Vec3 offsetToKeep(const Object& self, const Object& followed) {
    return followed.position() - self.position();
}

void keepOffset(Object& self, const Ref<Object>& followed, Vec3 offset) {
    if (!followed) return;
    self.setPosition(followed->position() - offset);
}

}  // namespace tf
