#pragma once
/// The player's volumes laid over what the game plays: every volume the game asks for
/// reaches the backend underneath times the music scale (looping sources: the music) or
/// the effects scale (everything else, one-shots included). The game's own volume fields
/// stay as the game set them; a source the game's switches keep silent stays silent.
///
/// The front end puts it between the game and the mixer and hands it the player's
/// volumes once a frame; a change reaches sources that are already sounding.

#include <set>

#include "host/audio.h"

namespace tf {

class ScaledAudio : public AudioBackend {
public:
    /// `inner` makes the sound and outlives this.
    explicit ScaledAudio(AudioBackend& inner) : inner_(&inner) {}

    /// Scales 0..1 (held there). A change is passed on to every source known to be
    /// playing or paused.
    void setScales(float music, float effects);
    float musicScale() const { return music_; }
    float effectsScale() const { return effects_; }

    void play(AudioSource& s, float volume) override;
    void pause(AudioSource& s) override { inner_->pause(s); }
    void stop(AudioSource& s) override;
    void playOnce(AudioSource& s, const ClipName& clip, float volume) override;
    void setVolume(AudioSource& s, float volume) override;
    void forget(AudioSource& s) override;

private:
    float scaleOf(const AudioSource& s) const { return s.loop ? music_ : effects_; }

    AudioBackend* inner_;
    float music_ = 1;
    float effects_ = 1;
    std::set<AudioSource*> sounding_;  ///< played and not yet stopped or forgotten
};

}  // namespace tf
