#pragma once
/// The language button of the menu's settings panel. A tap switches the game to the next
/// language it has (English, Turkish, English ...) at once, without a restart, and stores
/// the choice ("settings.language"). The button's own label is a keyed text
/// ("settings.language": "Language: English", "Dil: Türkçe"), so it names the language
/// now shown, in that language, and changes with it.

#include "host/component.h"
#include "host/registry.h"

namespace tf {

class LanguageButton : public Component {
    TF_COMPONENT(LanguageButton)

public:
    void describe(Fields& f) override;

    /// Switches to the language after the one shown.
    void next();
};

}  // namespace tf
