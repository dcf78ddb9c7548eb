/*
 * Turns the hero's finished state into a banner. Until that state is seen, lateFrame returns early
 * and the panel stays as start left it; afterwards each late frame reads the lives from the store
 * and rewrites the texts.
 */
#include "progress/TryAgainBanner.h"

#include <string>

#include "hero/anakarakterkontrol.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "progress/life_timers.h"
#include "progress/text_keys.h"

namespace tf {

TF_REGISTER_COMPONENT(TryAgainBanner);

namespace {

std::string livesLeftText(const TextTable& words, int n) {
    namespace k = progress::text;
    if (n <= 0) return words.format(k::kLivesNone);
    return words.format(n == 1 ? k::kLivesOne : k::kLivesMany, {{"n", std::to_string(n)}});
}

}  // namespace

void TryAgainBanner::describe(Fields& f) {
    f("panel", panel, FieldUse::Required);
    f("title", title, FieldUse::Required);
    f("lives", lives, FieldUse::Required);
    f("nextLife", nextLife, FieldUse::Required);
    f("shown", shown, FieldUse::State);
}

void TryAgainBanner::start() {
    panel->setActive(false);
}

void TryAgainBanner::lateFrame() {
    const anakarakterkontrol* hero = find(hero_).get();
    if (!hero || !hero->health.finish) return;
    // The life was spent in the hero's frame call; the hero recounts at its next fixed
    // step, so the store is read here rather than the hero's count.
    const progress::LivesView v = progress::peekLives(store(), game().clock());
    // The hero's own count stands in when the store view carries none.
    const int left = v.count.value_or(hero->lives.asilcansayisi);
    const TextTable& words = game().texts();
    title->text = words.format(left > 0 ? progress::text::kTryAgain : progress::text::kLastLife);
    lives->text = livesLeftText(words, left);
    Ref<Object>(nextLife)->setActive(v.nextLifeIn.has_value());
    // The wait has a value only while a life is on its way, so it is read only here; rewriting it
    // each late frame makes the countdown run.
    if (v.nextLifeIn)
        nextLife->text =
            words.format(progress::text::kNextLife, {{"time", progress::clockText(*v.nextLifeIn)}});
    // Switched on once, after the texts are set.
    if (!shown) {
        shown = true;
        panel->setActive(true);
    }
}

}  // namespace tf
