/*
 * Moves the game on to the entry of kLanguages after the current one, storing the code before the
 * running game changes.
 */
#include "progress/LanguageButton.h"

#include <string>

#include "host/game.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/text_table.h"
#include "progress/Settings.h"

namespace tf {

TF_REGISTER_COMPONENT(LanguageButton);

void LanguageButton::describe(Fields& f) {
    f.op("next", [this] { next(); });
}

void LanguageButton::next() {
    const std::string& now = game().language();
    std::size_t i = 0;
    while (i < kLanguages.size() && now != kLanguages[i]) ++i;
    // The remainder wraps round: with two languages, index 1 gives (1 + 1) % 2 = 0.
    const std::string code = kLanguages[(i + 1) % kLanguages.size()];
    progress::Settings(store(), log(), scene().name() + ": " + object().path() + ": LanguageButton")
        .setLanguage(code);
    game().setLanguage(code);
}

}  // namespace tf
