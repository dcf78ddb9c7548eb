/*
 * Turns SDL's list of preferred locales into strings such as "tr-TR", or just "de" without a
 * country, keeping SDL's order.
 */
#include "app/system_locale.h"

#include <SDL.h>

namespace tf {

std::vector<std::string> systemLanguages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string name = l->language;
        if (l->country) name += std::string("-") + l->country;
        out.push_back(std::move(name));
    }
    // The caller owns SDL's list; the strings are copied by now.
    SDL_free(locales);
    return out;
}

}  // namespace tf
