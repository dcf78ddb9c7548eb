#pragma once
/// The form a hero is in: 0 wizard, 1 crow, 2 wolf. A part of every hero controller,
/// listed in its field list as "characterNo"; the controller decides when a change is
/// allowed (not while the wolf howls, not after death) and what follows it (the light).
///
/// `LevelForms` adds the level hero's action button, hidden for the crow.

#include "host/fields.h"
#include "host/ref.h"

namespace tf {

class Animator;
class Button;

class HeroForm {
public:
    /// Current form; the level's scene may start the hero in another.
    int characterNo = 0;

    /// "characterNo", scene data (`FieldUse::Scene`) or state.
    void describe(Fields& f, FieldUse use);
    /// Takes `form` and tells the animator: "characterNo", then the trigger
    /// "changeCharacter".
    void change(Animator& anim, int form);
    /// Wizard → crow → wolf → wizard.
    void cycle(Animator& anim) { change(anim, (characterNo + 1) % 3); }
};

class LevelForms : public HeroForm {
public:
    int characterbefore = 0;  ///< declared; no behaviour reads it
    Ref<Button> attack;       ///< the action button; hidden for the crow

    /// "characterbefore", "attack".
    void describeButton(Fields& f);
    /// Shows or hides the action button.
    void showAttack(bool on);
};

}  // namespace tf
