#include "progress/LevelCompleteBanner.h"

#include <algorithm>

#include "hero/anakarakterkontrol.h"
#include "host/audio.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/store.h"
#include "host/widgets.h"
#include "progress/level_progress.h"
#include "progress/store_keys.h"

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
    if (shown) showName();
}

void LevelCompleteBanner::start() {
    panel->setActive(false);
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
    const anakarakterkontrol* hero = find("anakarakter").as<anakarakterkontrol>().get();
    if (!hero || !hero->finishplace) return;
    const int run = hero->yildizsayisi;
    // The hero writes the record one frame after it sees the finish: until then the
    // stored best is the old one, and this run's count is what it becomes.
    const int best = std::max(store().getInt(progress::starsKey(scene().index())), run);
    show(*runStars, run);
    show(*bestStars, best);
    newBest->setActive(run > recordAtStart);
    if (shown) return;
    shown = true;
    showName();
    panel->setActive(true);
    if (progress::soundOn(store())) sound->playOneShot(starSound);
}

}  // namespace tf
