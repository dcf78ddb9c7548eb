/*
 * Updates the source's own flags and counters first, then passes the call to the backend if one is
 * set, so the recorded state is the same headless.
 */
#include "host/audio.h"

namespace tf {

void AudioSource::setVolume(float v) {
    volume_ = v;
    if (backend) backend->setVolume(*this, v);
}

void AudioSource::play() {
    playing_ = true;
    paused_ = false;
    ++playCount_;
    if (backend) backend->play(*this, volume_);
}

void AudioSource::pause() {
    // Only a playing source becomes paused; pausing twice keeps it paused.
    if (playing_) paused_ = true;
    playing_ = false;
    ++pauseCount_;
    if (backend) backend->pause(*this);
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    ++stopCount_;
    if (backend) backend->stop(*this);
}

void AudioSource::playOneShot(const ClipName& c, float volume) {
    oneShots_.push_back(c.name);
    if (backend) backend->playOnce(*this, c, volume * volume_);
}

}  // namespace tf
