#include "progress/LevelCompleteBanner.h"

#include <algorithm>
#include <utility>

#include "hero/anakarakterkontrol.h"
#include "host/audio.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/store.h"
#include "host/text_table.h"
#include "host/widgets.h"
#include "progress/LevelTimer.h"
#include "progress/best_times.h"
#include "progress/level_progress.h"
#include "progress/store_keys.h"
#include "progress/text_keys.h"

namespace tf {

TF_REGISTER_COMPONENT(LevelCompleteBanner);

void LevelCompleteBanner::describe(Fields& f) {
    f("levelName", levelName);
    f("levelNameKey", levelNameKey);
    f("panel", panel, FieldUse::Required);
    f("nameText", nameText, FieldUse::Required);
    f("runStars", runStars, FieldUse::Required);
    f("bestStars", bestStars, FieldUse::Required);
    f("newBest", newBest, FieldUse::Required);
    f("runTime", runTime, FieldUse::Required);
    f("bestTime", bestTime, FieldUse::Required);
    f("newBestTime", newBestTime, FieldUse::Required);
    f("starPictures", starPictures);
    f("starSound", starSound);
    f("sound", sound, FieldUse::Required);
    f("shown", shown, FieldUse::State);
    f("recordAtStart", recordAtStart, FieldUse::State);
}

void LevelCompleteBanner::showName() {
    const std::string* words = levelNameKey.empty() ? nullptr : game().texts().find(levelNameKey);
    nameText->text = words ? *words : levelName;
}

void LevelCompleteBanner::textsChanged() {
    if (!shown) return;
    showName();
    showTimes();
}

void LevelCompleteBanner::showTimes() {
    const LevelTimer* timer = self().as<LevelTimer>().get();
    // The clock settles in its own late frame call: until then there is no time to show,
    // and the next frame shows it.
    const bool timed = timer && timer->finished();
    const TextTable& words = game().texts();
    const auto line = [&](Ref<TextLabel>& label, const char* key, int ms) {
        const bool on = timed && ms > 0;
        Ref<Object>(label)->setActive(on);
        if (!on) return;
        std::string text = words.format(key, {{"time", progress::formatTime(ms)}});
        if (label->text != text) label->text = std::move(text);
    };
    line(runTime, progress::text::kRunTime, timed ? timer->milliseconds() : 0);
    line(bestTime, progress::text::kBestTime, timed ? timer->bestMilliseconds() : 0);
    newBestTime->setActive(timed && timer->newBestTime());
}

void LevelCompleteBanner::start() {
    panel->setActive(false);
    showTimes();
    recordAtStart = store().getInt(progress::starsKey(scene().index()));
}

const SpriteName* LevelCompleteBanner::picture(int count) const {
    if (count < 0 || count >= static_cast<int>(starPictures.size())) return nullptr;
    return &starPictures[static_cast<std::size_t>(count)];
}

void LevelCompleteBanner::show(Image& image, int count) const {
    // A count without a picture (the scene gives too few) keeps the picture it has.
    const SpriteName* p = picture(count);
    if (p && image.sprite != *p) image.sprite = *p;
}

void LevelCompleteBanner::lateFrame() {
    const anakarakterkontrol* hero = find(hero_).get();
    if (!hero || !hero->stars.finishplace) return;
    const int run = hero->stars.yildizsayisi;
    // The hero writes the record one frame after it sees the finish: until then the
    // stored best is the old one, and this run's count is what it becomes.
    const int best = std::max(store().getInt(progress::starsKey(scene().index())), run);
    show(*runStars, run);
    show(*bestStars, best);
    newBest->setActive(run > recordAtStart);
    showTimes();
    if (shown) return;
    shown = true;
    showName();
    panel->setActive(true);
    if (progress::soundOn(store())) sound->playOneShot(starSound);
}

}  // namespace tf
