#pragma once
/// The hearts of one run and the lives of the player, as the hero controllers keep them.
/// Parts of the controllers, listed in their field lists under these flat names.
///
/// `HeroHearts` (the heart icons and the count) serves the level hero and the final-scene
/// hero (`sonanakarakterkontrol`); `HeroHealth` adds what only the level hero has: the
/// hit toggle of `kod4`, the strong enemy that kills at once, the holder that shows the
/// hearts for 3 s after each change, the death and its button; `HeroLives` counts the
/// player's lives from the store and spends one at a death.

#include <string>
#include <vector>

#include "host/fields.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/routine.h"

namespace tf {

class Button;
class Component;
class TextLabel;

class HeroHearts {
public:
    std::vector<Ref<Object>> canlar;  ///< heart icons; icon i stands for heart i + 1
    int cansayisi = 3;                ///< hearts left in this run
    bool onetime = false;             ///< a death blow was dealt this frame

    /// "canlar", "cansayisi", "onetime".
    void describe(Fields& f);
    /// One heart less: the icon of the heart lost is removed at the end of the frame.
    /// Only with a heart left.
    void loseHeart();
};

class HeroHealth : public HeroHearts {
public:
    bool attackedcode1before = false;  ///< declared; no behaviour reads it
    bool attackedcode1after = false;   ///< declared; no behaviour reads it
    bool attackedcode4before = false;  ///< `kod4`'s hit toggle as last handled
    bool attackedcode4after = false;   ///< `kod4`'s hit toggle as read this frame
    /// The hero is dead (never cleared). Read by the final chapter.
    bool finish = false;
    bool gucluenemy = false;  ///< `kod4` saw a strong enemy
    Ref<Object> canyeri;      ///< holder of the heart icons, shown 3 s after a change
    Ref<Button> button;       ///< made non-interactable when the hero dies

    /// What a frame's hit does.
    enum class Blow { None, Hurt, Death };

    /// "attackedcode1before", "attackedcode1after", "attackedcode4before",
    /// "attackedcode4after".
    void describeHits(Fields& f);
    /// "finish".
    void describeFinish(Fields& f);
    /// "gucluenemy".
    void describeStrongEnemy(Fields& f);
    /// "canyeri".
    void describeHolder(Fields& f);
    /// "button".
    void describeButton(Fields& f);

    /// At the start call: `kod4`'s toggle as it stands is no hit.
    void takeToggle(bool attacked) { attackedcode4before = attackedcode4after = attacked; }
    /// Each frame with `kod4`'s hit toggle and its strong-enemy flag. A hit with a heart to
    /// spare hurts; the last heart's hit or a strong enemy is the death blow. A hit with no
    /// heart left stays pending and is never acted on.
    Blow judge(bool attacked, bool strong);
    /// Shows the heart holder for 3 s from now (a later change starts the 3 s again).
    void showHolder(Component& owner);
    /// A hurt (the controller shows the holder, stops the hero and shows the pose around
    /// it): a heart goes and the hit counts as handled.
    void takeHit();
    /// The death blow also marks this frame's death for `die`.
    void deathBlow(Component& owner);
    /// Each frame: true once, on the frame of the death (the controller then spends a
    /// life); `finish` is set from then on.
    bool die();

    /// "Extra heart": a fourth heart, the holder's hidden icon `kExtraHeartIcon`; `where`
    /// starts the line about a scene that cannot have it. Returns whether it was added.
    bool addExtraHeart(Component& owner, const std::string& where);
    static constexpr const char* kExtraHeartIcon = "h4";

private:
    Routine hideHolder();
    RoutineHandle holderRoutine_;
};

class HeroLives {
public:
    int asilcansayisi = 0;       ///< lives left as the store says, recounted every fixed step
    bool onetime2 = true;        ///< this run's life has not been spent yet
    Ref<TextLabel> asilcanText;  ///< shows the lives left

    /// "asilcansayisi".
    void describeCount(Fields& f);
    /// "onetime2".
    void describeSpent(Fields& f);
    /// "asilcanText".
    void describeText(Fields& f);

    /// Each fixed step: lives brought back by time, then counted and shown.
    void recount(Component& owner);
    /// At the death: one life less in the store (once a run) and, 3.5 s later, the level
    /// again, or the menu when no life is left.
    void spend(Component& owner);

private:
    Routine again(Component& owner);
};

}  // namespace tf
