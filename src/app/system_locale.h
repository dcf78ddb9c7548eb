#pragma once
/// The languages the player's system prefers, most wanted first ("tr-TR", "de", "en_GB"),
/// from SDL_GetPreferredLocales: the desktop's locale settings, the browser's languages
/// in the browser build. Empty when the system tells none.

#include <string>
#include <vector>

namespace tf {

std::vector<std::string> systemLanguages();

}  // namespace tf
