/*
 * Turns each change of the star toggle into one counted star and, at the level end, records the
 * run and schedules the scene change. The sum from sumEarlierLevels has to be in place before
 * finishLevel runs, because the routine next adds it to the best count that finishLevel stores.
 */
#include "hero/hero_stars.h"

#include "host/component.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "progress/level_progress.h"
#include "progress/store_keys.h"

namespace tf {

void HeroStars::describeCounter(Fields& f) {
    f("yildizboolbefore", yildizboolbefore, FieldUse::State);
    f("yildizboolafter", yildizboolafter, FieldUse::State);
    f("yildizsayisi", yildizsayisi, FieldUse::State);
    f("yildiz", yildiz, FieldUse::Required);
    f("sprites", sprites);
}

void HeroStars::describeFinish(Fields& f) {
    f("finishplace", finishplace, FieldUse::State);
}

void HeroStars::describeTotals(Fields& f) {
    f("toplamyildizsayisi", toplamyildizsayisi, FieldUse::State);
    f("geciciyildizsayisi", geciciyildizsayisi, FieldUse::State);
}

void HeroStars::sumEarlierLevels(const Store& store) {
    // With 5 as the highest unlocked level, the upper bound passed is 3.
    toplamyildizsayisi = progress::starTotal(store, 1, store.getInt(progress::kUnlockedLevel) - 2);
}

void HeroStars::count(bool toggle) {
    yildizboolafter = toggle;
    if (yildizboolafter == yildizboolbefore) return;
    yildizboolbefore = yildizboolafter;
    // Raised before the picture is picked, so the first star shows entry 1.
    ++yildizsayisi;
    yildiz->sprite = sprites.at(static_cast<std::size_t>(yildizsayisi));
}

void HeroStars::finishLevel(Component& owner) {
    geciciyildizsayisi =
        progress::finishLevel(owner.game().store(), owner.scene().index(), yildizsayisi);
    owner.scene().routines().start(owner, next(owner));
}

Routine HeroStars::next(Component& owner) {
    co_await wait(2);
    const int b = owner.scene().index();
    // Earlier totals of 30 with 4 here make 34, below 35, so scene 0 loads.
    if (b == progress::kLastOrdinaryScene &&
        toplamyildizsayisi + geciciyildizsayisi < progress::kFinalLevelStars)
        owner.game().loadScene(0);
    else
        owner.game().loadScene(b + 1);
}

}  // namespace tf
