#pragma once
/// Sound through SDL2_mixer (loaded when the device is opened, mixer_library.h). Each audio source
/// plays on a mixer channel of its own while it sounds; `pause` keeps the channel (a later play
/// resumes where it stopped), `stop` frees it (a later play starts from the beginning). Looping
/// sources (the music) loop. Clips are assets/sounds/NAME.ogg or NAME.wav of the data folder; a
/// missing one (or one whose name leads out of the data folder) is logged once and stays
/// silent.

#include <SDL_mixer.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/mixer_library.h"
#include "host/audio.h"

namespace tf {

class Log;

class MixerAudio : public AudioBackend {
public:
    /// `dataDir` is the data folder (--data), which holds assets/sounds/.
    MixerAudio(std::string dataDir, Log& log);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    /// Opens the audio device; false (one log line) when there is none.
    bool open();
    bool isOpen() const { return open_; }
    /// Holds the whole device still (every channel keeps its place) while `on`; the
    /// browser build silences a hidden page this way.
    void setSilenced(bool on);

    void play(AudioSource& s, float volume) override;
    void pause(AudioSource& s) override;
    void stop(AudioSource& s) override;
    void playOnce(AudioSource& s, const ClipName& clip, float volume) override;
    void setVolume(AudioSource& s, float volume) override;
    void forget(AudioSource& s) override;

    /// The mixer channel `s` sounds on (paused counts), or −1.
    int channelOf(const AudioSource& s);

private:
    Mix_Chunk* chunk(const std::string& name);
    void claim(int channel, const AudioSource* s);
    /// Plays `c` on a free channel already at `volume`; the channel, or −1 when none is
    /// free (the sound is dropped).
    int startAt(Mix_Chunk* c, int loops, float volume);

    MixerLibrary mix_;
    std::string dataDir_;
    Log* log_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  ///< null entries: missing clips
    std::map<const AudioSource*, int> channels_;
    std::vector<const AudioSource*> owner_;
    std::set<const AudioSource*> paused_;
};

}  // namespace tf
