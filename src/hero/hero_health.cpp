/*
 * Decides what a hit costs in hearts and what a death costs in lives. judge compares the toggle
 * just read with the one last handled and returns a verdict; takeHit answers a hurt and deathBlow
 * a death, and both take a heart and mark the toggle handled. deathBlow also raises onetime, which
 * die turns into a single true result. The lives are kept in the store: recount updates the number
 * shown, while spend records a loss and starts the delayed scene load.
 */
#include "hero/hero_health.h"

#include <cassert>

#include "host/component.h"
#include "host/game.h"
#include "host/log.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "progress/life_timers.h"

namespace tf {

// --- hearts ---------------------------------------------------------------------------

void HeroHearts::describe(Fields& f) {
    f("canlar", canlar, FieldUse::Required);
    f("cansayisi", cansayisi, FieldUse::State);
    f("onetime", onetime, FieldUse::State);
}

void HeroHearts::loseHeart() {
    assert(cansayisi > 0);
    // The assert is compiled out with NDEBUG; this test then still keeps the index below from
    // going negative.
    if (cansayisi <= 0) return;
    --cansayisi;
    // The lowered count is the index of the last heart's icon: from 3 hearts it becomes 2, and
    // canlar[2] goes. at throws if there are fewer icons than hearts.
    Object& icon = *canlar.at(static_cast<std::size_t>(cansayisi));
    icon.scene().destroy(icon);
}

// --- the level hero's health ----------------------------------------------------------

void HeroHealth::describeHits(Fields& f) {
    f("attackedcode1before", attackedcode1before, FieldUse::State);
    f("attackedcode1after", attackedcode1after, FieldUse::State);
    f("attackedcode4before", attackedcode4before, FieldUse::State);
    f("attackedcode4after", attackedcode4after, FieldUse::State);
}

void HeroHealth::describeFinish(Fields& f) {
    f("finish", finish, FieldUse::State);
}

void HeroHealth::describeStrongEnemy(Fields& f) {
    f("gucluenemy", gucluenemy, FieldUse::State);
}

void HeroHealth::describeHolder(Fields& f) {
    f("canyeri", canyeri, FieldUse::Required);
}

void HeroHealth::describeButton(Fields& f) {
    f("button", button, FieldUse::Required);
}

HeroHealth::Blow HeroHealth::judge(bool attacked, bool strong) {
    attackedcode4after = attacked;
    gucluenemy = strong;
    // A hit is a change of the toggle, not a true value: before true and after false counts as
    // well. It stays pending until takeHit copies after into before.
    const bool pending = attackedcode4before != attackedcode4after;
    if (pending && cansayisi >= 2) return Blow::Hurt;
    // Reached with 2 or more hearts only when no hit is pending; a strong enemy then gives Death
    // even at 3 hearts.
    if (cansayisi > 0 && (gucluenemy || (pending && cansayisi == 1))) return Blow::Death;
    return Blow::None;
}

void HeroHealth::showHolder(Component& owner) {
    // The earlier countdown is stopped so that it cannot hide the holder too soon: with changes at
    // 0 and 2 seconds, it hides at 5, not at 3.
    owner.scene().routines().stop(holderRoutine_);
    holderRoutine_ = {};
    canyeri->setActive(true);
    holderRoutine_ = owner.scene().routines().start(owner, hideHolder());
}

Routine HeroHealth::hideHolder() {
    co_await wait(3);
    canyeri->setActive(false);
}

void HeroHealth::takeHit() {
    loseHeart();
    attackedcode4before = attackedcode4after;
}

void HeroHealth::deathBlow(Component& owner) {
    gucluenemy = false;
    showHolder(owner);
    // One heart goes even when a strong enemy kills at 3, leaving 2, so a death cannot be told
    // from an empty count.
    takeHit();
    onetime = true;
}

bool HeroHealth::die() {
    if (!onetime) return false;
    onetime = false;
    finish = true;
    return true;
}

bool HeroHealth::addExtraHeart(Component& owner, const std::string& where) {
    // The holder keeps a fourth icon, hidden, beside the three the hearts name.
    if (canlar.size() != 3) {
        owner.game().log().write(where + "the extra heart needs three heart icons, not " +
                                 std::to_string(canlar.size()) + "; three hearts are used");
        return false;
    }
    Object* icon = nullptr;
    for (Object* c : canyeri->children())
        if (c->name == kExtraHeartIcon) icon = c;
    if (!icon) {
        owner.game().log().write(where + "the heart holder has no icon \"" +
                                 std::string(kExtraHeartIcon) + "\" for the extra heart; three " +
                                 "hearts are used");
        return false;
    }
    icon->setActive(true);
    // Added behind the other three, the icon gets index 3 and is the first that loseHeart removes
    // from a count of 4. The count is set outright, which fits a call made before any heart is
    // lost.
    canlar.push_back(Ref<Object>(RefBase(owner.scene().shared(*icon), "canlar")));
    cansayisi = 4;
    return true;
}

// --- lives ----------------------------------------------------------------------------

void HeroLives::describeCount(Fields& f) {
    f("asilcansayisi", asilcansayisi, FieldUse::State);
}

void HeroLives::describeSpent(Fields& f) {
    f("onetime2", onetime2, FieldUse::State);
}

void HeroLives::describeText(Fields& f) {
    f("asilcanText", asilcanText, FieldUse::Required);
}

void HeroLives::recount(Component& owner) {
    Game& game = owner.game();
    // The refresh comes before the count, so that lives brought back by time are in the number
    // shown. If countLives yields nothing, the former number stays.
    progress::refreshLives(game.store(), game.clock(), game.log());
    if (const auto n = progress::countLives(game.store(), game.log())) asilcansayisi = *n;
    asilcanText->text = std::to_string(asilcansayisi);
}

void HeroLives::spend(Component& owner) {
    // The flag guards only the record in the store; the routine below is started on every call.
    if (onetime2) {
        onetime2 = false;
        Game& game = owner.game();
        progress::recordLifeLoss(game.store(), game.clock(), game.log());
    }
    owner.scene().routines().start(owner, again(owner));
}

Routine HeroLives::again(Component& owner) {
    co_await wait(3.5);
    // The fixed steps have recounted the lives meanwhile.
    if (asilcansayisi != 0)
        owner.game().loadScene(owner.scene().index());
    else
        owner.game().loadScene(0);
}

}  // namespace tf
