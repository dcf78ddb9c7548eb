#include "host/user_folder.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

namespace tf {

std::string userDataFolder() {
#ifdef __EMSCRIPTEN__
    // The page mounts the browser's storage here before the game starts
    // (src/app/web/pre.js).
    return "/save/";
#endif
    // Needs no SDL_Init; the folder is created on the way.
    char* path = SDL_GetPrefPath("ThreeForms", "ThreeForms");
    if (!path) return {};
    std::string folder = path;
    SDL_free(path);
    return folder;
}

std::string defaultSaveFile() {
    const std::string folder = userDataFolder();
    return folder.empty() ? std::string{} : folder + "save.sqlite";
}

}  // namespace tf
