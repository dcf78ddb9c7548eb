#pragma once
/// The calls of SDL2_mixer the sound backend makes (mixer_audio.h). On the desktop the
/// library is loaded when a sound device is first opened, not when the program starts: it
/// brings some thirty libraries of its own (FluidSynth, GLib, the codecs), which a run
/// that plays no sound (headless runs, screenshots, the scene check) has no use for. The
/// browser build links it as it links everything.

#include <SDL_mixer.h>

#include <string>

namespace tf {

class MixerLibrary {
public:
    /// The library's file as the system's loader finds it (its soname).
    static constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";

    /// Makes the calls below usable; false with `error` set (one line) when the library
    /// or one of its calls cannot be found. Loading again after success does nothing.
    bool load(std::string& error);
    bool loaded() const { return loaded_; }

    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWav = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_GroupAvailable) groupAvailable = nullptr;

private:
    bool loaded_ = false;
};

}  // namespace tf
