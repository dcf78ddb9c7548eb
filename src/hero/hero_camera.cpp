/*
 * Eases a camera toward a target made from a stored offset and the hero's position. bind must come
 * first, since follow uses both the camera and the offset it stores. The level variant supplies
 * the speed and share itself, from values that pace may change.
 */
#include "hero/hero_camera.h"

#include "progress/calm_motion.h"

namespace tf {

void HeroCamera::describeCamera(Fields& f) {
    f("kamera", kamera, FieldUse::State);
}

void HeroCamera::describeTargets(Fields& f) {
    f("kameraSonPos", kameraSonPos, FieldUse::State);
    f("kameraIlkPos", kameraIlkPos, FieldUse::State);
}

void HeroCamera::bind(const Ref<Object>& camera, Vec3 hero) {
    kamera = camera;
    kameraIlkPos = kamera->position() - hero;
}

void HeroCamera::follow(Vec3 hero, float speed, float share) {
    kameraSonPos = kameraIlkPos + hero * speed;
    // With offset 0, the hero at x 8, speed 1 and share 1/8, a camera at x 0 moves to 1, then to
    // 1.875.
    kamera->setPosition(lerp(kamera->position(), kameraSonPos, share));
}

void LevelCamera::describePace(Fields& f) {
    f("camerahizi", camerahizi, FieldUse::State);
    f("cameraboolicinlevel", cameraboolicinlevel, FieldUse::State);
    f("cameraShare", cameraShare, FieldUse::State);
}

void LevelCamera::pace(int sceneIndex, bool calm) {
    if (sceneIndex == cameraboolicinlevel) camerahizi = 0;
    if (calm) cameraShare = progress::kCalmCameraShare;
}

void LevelCamera::follow(Vec3 hero) {
    // One eighth of the remaining way each frame (less with reduced motion): softer at
    // higher frame rates.
    const auto speed = static_cast<float>(camerahizi);
    // The speed scales the share too, so at camerahizi 0 the camera stays where it is instead of
    // easing to the bare offset.
    HeroCamera::follow(hero, speed, speed * cameraShare);
}

}  // namespace tf
