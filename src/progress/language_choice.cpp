/*
 * Tests the stored choice first, then each preferred locale cut down to its lower-case language
 * part, and falls back to the first entry of `kLanguages`.
 */
#include "progress/language_choice.h"

#include <cctype>

#include "host/text_table.h"

namespace tf::progress {

std::string chooseLanguage(const std::string& stored, const std::vector<std::string>& preferred) {
    if (knownLanguage(stored)) return stored;
    for (const std::string& locale : preferred) {
        std::string language;
        for (const char c : locale) {
            // Stopping at the first separator turns "en_GB" into "en" before the lookup.
            if (c == '-' || c == '_' || c == '.' || c == '@') break;
            language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (knownLanguage(language)) return language;
    }
    return kLanguages[0];
}

}  // namespace tf::progress
