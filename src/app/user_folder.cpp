#include "app/user_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#if !defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#endif

namespace tf {

namespace {

[[maybe_unused]] constexpr const char* kOrganisation = "ThreeForms";
[[maybe_unused]] constexpr const char* kApplication = "ThreeForms";

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// An environment variable that names an absolute folder; empty otherwise. The XDG rules
// say a relative path there is invalid and must be ignored.
std::string absoluteFolder(const char* variable) {
    const char* v = std::getenv(variable);
    return v && v[0] == '/' ? std::string(v) : std::string();
}
#endif

// Every missing folder of `path` (which ends in '/'), made 0700 like the XDG rules ask.
bool makeFolders(const std::string& path) {
    for (std::size_t at = 1; at < path.size(); ++at) {
        if (path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string userDataFolder() {
#if defined(__EMSCRIPTEN__)
    // The page mounts the browser's storage here before the game starts
    // (src/app/web/pre.js).
    return "/save/";
#elif defined(__linux__)
    std::string base = absoluteFolder("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = absoluteFolder("HOME");
        if (home.empty()) return {};
        base = home + "/.local/share";
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + kOrganisation + "/" + kApplication + "/";
#else
    // Other platforms follow their own rules; SDL knows them (it creates the folder).
    char* path = SDL_GetPrefPath(kOrganisation, kApplication);
    if (!path) return {};
    std::string folder = path;
    SDL_free(path);
    return folder;
#endif
}

std::string defaultSaveFile() {
    const std::string folder = userDataFolder();
    if (folder.empty() || !makeFolders(folder)) return {};
    return folder + "save.sqlite";
}

}  // namespace tf
