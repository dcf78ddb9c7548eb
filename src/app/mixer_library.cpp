/*
 * Fills a table of SDL2_mixer function pointers, by symbol lookup in a library loaded at run time
 * or, in the browser build, from the linked functions; load() must have returned true before the
 * pointers are called.
 */
#include "app/mixer_library.h"

#include <SDL.h>

namespace tf {

bool MixerLibrary::load(std::string& error) {
    if (loaded_) return true;
#ifdef __EMSCRIPTEN__
#define TF_MIXER_CALL(field, name) field = &name
#else
    // Never unloaded: the libraries it brought may have left exit handlers behind, and
    // loading it again only counts up.
    void* lib = SDL_LoadObject(kFile);
    if (!lib) {
        error = std::string("cannot load SDL2_mixer (") + SDL_GetError() + ")";
        return false;
    }
// decltype takes just the function's type and #name its spelling, so the desktop program needs no
// link-time reference to the library.
#define TF_MIXER_CALL(field, name) \
    field = reinterpret_cast<decltype(&name)>(SDL_LoadFunction(lib, #name))
#endif
    TF_MIXER_CALL(init, Mix_Init);
    TF_MIXER_CALL(quit, Mix_Quit);
    TF_MIXER_CALL(openAudio, Mix_OpenAudio);
    TF_MIXER_CALL(closeAudio, Mix_CloseAudio);
    TF_MIXER_CALL(allocateChannels, Mix_AllocateChannels);
    TF_MIXER_CALL(loadWav, Mix_LoadWAV_RW);
    TF_MIXER_CALL(freeChunk, Mix_FreeChunk);
    TF_MIXER_CALL(playChannelTimed, Mix_PlayChannelTimed);
    TF_MIXER_CALL(haltChannel, Mix_HaltChannel);
    TF_MIXER_CALL(pause, Mix_Pause);
    TF_MIXER_CALL(resume, Mix_Resume);
    TF_MIXER_CALL(playing, Mix_Playing);
    TF_MIXER_CALL(volume, Mix_Volume);
    TF_MIXER_CALL(groupAvailable, Mix_GroupAvailable);
#undef TF_MIXER_CALL
    // A single missing symbol fails the whole load. loaded_ then stays false, so a later call
    // tries again.
    if (!init || !quit || !openAudio || !closeAudio || !allocateChannels || !loadWav ||
        !freeChunk || !playChannelTimed || !haltChannel || !pause || !resume || !playing ||
        !volume || !groupAvailable) {
        error = std::string("SDL2_mixer lacks a call the game makes (") + SDL_GetError() + ")";
        return false;
    }
    loaded_ = true;
    return true;
}

}  // namespace tf
