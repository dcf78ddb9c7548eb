/*
 * Turns play, pause, stop and volume requests for audio sources into calls on a fixed pool of
 * mixer channels. A request finds the source's current channel through channelOf(); a new sound
 * also gets its clip from chunk() and is started by startAt(). channels_ (source to channel) and
 * owner_ (channel to source) must agree for a source to count as sounding, and a stale pair is
 * dropped when it is next looked up. Until open() has succeeded, requests return without touching
 * the mixer.
 */
#include "app/mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "host/data_folder.h"
#include "host/log.h"

namespace tf {

namespace {
constexpr int kChannels = 32;

// The result runs from 0 to MIX_MAX_VOLUME (128): 0.5 gives 64, and 1.7 is clamped to 1 and gives
// 128.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

MixerAudio::MixerAudio(std::string dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(&log) {}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    // Channel -1 means all channels. They are halted before the clips are freed, so that none
    // still reads a freed clip.
    mix_.haltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) mix_.freeChunk(c);
    mix_.closeAudio();
    mix_.quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::setSilenced(bool on) {
    if (open_) SDL_PauseAudio(on ? 1 : 0);
}

bool MixerAudio::open() {
    if (open_) return true;
    if (std::string error; !mix_.load(error)) {
        log_->write("sound: " + error + "; the game stays silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_->write(std::string("sound: no audio device (") + SDL_GetError() +
                    "); the game stays silent");
        return false;
    }
    mix_.init(MIX_INIT_OGG);
    if (mix_.openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_->write(std::string("sound: cannot open the audio device (") + SDL_GetError() +
                    "); the game stays silent");
        // The destructor does nothing while open_ is false, so the subsystem started above has to
        // be given back here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix_.allocateChannels(kChannels);
    // One slot per channel; the size of owner_ is the bound that channel numbers are checked
    // against later.
    owner_.assign(kChannels, nullptr);
    open_ = true;
    return true;
}

// Remembers the result under the name, null included, so a missing clip costs one disk search and
// one log line. An empty name gives null without a log line.
Mix_Chunk* MixerAudio::chunk(const std::string& name) {
    const auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (!name.empty()) {
        bool found = false;
        // A file that exists but cannot be read or decoded ends the search, so a broken .ogg does
        // not fall back to a .wav of the same name.
        for (const char* ext : {".ogg", ".wav"}) {
            std::string bytes, error;
            const FileRead read =
                readDataFile(dataDir_, "assets/sounds", name + ext, kMediaFileLimit, bytes, error);
            if (read == FileRead::Missing) continue;
            found = true;
            // The whole clip is decoded here, so the bytes may go right after.
            if (read == FileRead::Ok)
                c = mix_.loadWav(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())),
                                 1);
            if (read == FileRead::Ok && !c)
                error = "assets/sounds/" + name + ext + ": " + SDL_GetError();
            if (!c) log_->write("sound: " + error + "; it stays silent");
            break;
        }
        if (!found)
            log_->write("sound: no clip \"" + name + "\" in assets/sounds; it stays silent");
    }
    chunks_[name] = c;
    return c;
}

int MixerAudio::channelOf(const AudioSource& s) {
    const auto it = channels_.find(&s);
    if (it == channels_.end()) return -1;
    const int ch = it->second;
    // Mix_Playing also counts a paused channel, so a paused source keeps its channel here.
    if (ch < 0 || ch >= static_cast<int>(owner_.size()) ||
        owner_[static_cast<std::size_t>(ch)] != &s || !mix_.playing(ch)) {
        // Finished, or a one-shot took the free channel since.
        channels_.erase(it);
        paused_.erase(&s);
        return -1;
    }
    return ch;
}

void MixerAudio::claim(int channel, const AudioSource* s) {
    if (channel < 0 || channel >= static_cast<int>(owner_.size())) return;
    owner_[static_cast<std::size_t>(channel)] = s;
    if (s) channels_[s] = channel;
}

void MixerAudio::play(AudioSource& s, float volume) {
    if (!open_) return;
    int ch = channelOf(s);
    if (ch >= 0 && paused_.count(&s)) {
        paused_.erase(&s);
        mix_.volume(ch, mixVolume(volume));
        mix_.resume(ch);
        return;
    }
    // A source that is already sounding starts over. Halting it first also puts its channel back
    // among the free ones that startAt() searches.
    if (ch >= 0) mix_.haltChannel(ch);
    Mix_Chunk* c = chunk(s.clip.name);
    if (!c) return;
    ch = startAt(c, s.loop ? -1 : 0, volume);
    if (ch >= 0) claim(ch, &s);
}

int MixerAudio::startAt(Mix_Chunk* c, int loops, float volume) {
    // The channel's volume is set before the first sample: the channel still has the
    // volume of whatever it played last.
    const int ch = mix_.groupAvailable(-1);
    if (ch < 0) return -1;  // every channel busy: this sound is dropped
    mix_.volume(ch, mixVolume(volume));
    return mix_.playChannelTimed(ch, c, loops, -1);
}

void MixerAudio::pause(AudioSource& s) {
    const int ch = open_ ? channelOf(s) : -1;
    if (ch < 0) return;
    mix_.pause(ch);
    paused_.insert(&s);
}

void MixerAudio::stop(AudioSource& s) {
    const int ch = open_ ? channelOf(s) : -1;
    paused_.erase(&s);
    if (ch < 0) return;
    mix_.haltChannel(ch);
    // channelOf() has already checked that ch lies within owner_.
    owner_[static_cast<std::size_t>(ch)] = nullptr;
    channels_.erase(&s);
}

void MixerAudio::playOnce(AudioSource& s, const ClipName& clip, float volume) {
    if (!open_) return;
    Mix_Chunk* c = chunk(clip.name);
    if (!c) return;
    const int ch = startAt(c, 0, volume);
    if (ch < 0) return;
    // A one-shot belongs to no source: it does not stop or pause with it.
    if (ch < static_cast<int>(owner_.size())) owner_[static_cast<std::size_t>(ch)] = nullptr;
}

void MixerAudio::setVolume(AudioSource& s, float volume) {
    const int ch = open_ ? channelOf(s) : -1;
    if (ch >= 0) mix_.volume(ch, mixVolume(volume));
}

// The containers are keyed by the source's address, so a source must be forgotten before it is
// destroyed; a new one at the same address could otherwise inherit its entries.
void MixerAudio::forget(AudioSource& s) {
    stop(s);
    channels_.erase(&s);
    paused_.erase(&s);
}

}  // namespace tf
