#pragma once
/// An audio source on an object: one clip, a volume, play/pause/stop and play-once.
/// Every call is recorded (tests and the dump); the front end's backend makes sound.

#include <string>
#include <vector>

#include "host/assets.h"

namespace tf {

class AudioSource;

/// Makes the sound. The headless build uses none (the recording below is the truth).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts `s`, or resumes it when paused, at `volume` (0..1) from its first sample:
    /// a backend never lets it sound at another volume for an instant.
    virtual void play(AudioSource& s, float volume) = 0;
    virtual void pause(AudioSource& s) = 0;
    virtual void stop(AudioSource& s) = 0;
    virtual void playOnce(AudioSource& s, const ClipName& clip, float volume) = 0;
    virtual void setVolume(AudioSource& s, float volume) = 0;
    /// The source is going away (its object was removed or the scene ended).
    virtual void forget(AudioSource& s) = 0;
};

class AudioSource {
public:
    ClipName clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void setVolume(float v);
    /// Starts the clip; restarts it when it is playing, resumes it when paused.
    void play();
    /// Stops where it is; a later `play` goes on from there.
    void pause();
    /// Stops; a later `play` starts from the beginning.
    void stop();
    void playOneShot(const ClipName& c, float volume = 1);
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    int playCount() const { return playCount_; }
    int pauseCount() const { return pauseCount_; }
    int stopCount() const { return stopCount_; }
    /// Clips played with `playOneShot`, in order.
    const std::vector<std::string>& oneShots() const { return oneShots_; }

    /// Set by the scene; nullptr headless.
    AudioBackend* backend = nullptr;

private:
    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    int playCount_ = 0;
    int pauseCount_ = 0;
    int stopCount_ = 0;
    std::vector<std::string> oneShots_;
};

}  // namespace tf
