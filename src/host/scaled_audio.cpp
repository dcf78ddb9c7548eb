/*
 * Multiplies volumes by the player's scale on their way to the inner backend, and remembers
 * started sources so that a changed scale reaches them.
 */
#include "host/scaled_audio.h"

#include <algorithm>

namespace tf {

void ScaledAudio::setScales(float music, float effects) {
    music = std::clamp(music, 0.0f, 1.0f);
    effects = std::clamp(effects, 0.0f, 1.0f);
    if (music == music_ && effects == effects_) return;
    music_ = music;
    effects_ = effects;
    // Starts from the source's own volume, so repeated changes do not multiply up.
    for (AudioSource* s : sounding_) inner_->setVolume(*s, s->volume() * scaleOf(*s));
}

void ScaledAudio::play(AudioSource& s, float volume) {
    sounding_.insert(&s);
    inner_->play(s, volume * scaleOf(s));
}

void ScaledAudio::stop(AudioSource& s) {
    sounding_.erase(&s);
    inner_->stop(s);
}

void ScaledAudio::playOnce(AudioSource& s, const ClipName& clip, float volume) {
    inner_->playOnce(s, clip, volume * effects_);
}

void ScaledAudio::setVolume(AudioSource& s, float volume) {
    inner_->setVolume(s, volume * scaleOf(s));
}

void ScaledAudio::forget(AudioSource& s) {
    // A pointer left in the set would be used by the next scale change.
    sounding_.erase(&s);
    inner_->forget(s);
}

}  // namespace tf
