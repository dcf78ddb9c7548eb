/*
 * Drives the main menu from the store. The start call seeds the defaults, applies the sound
 * switches, unlocks the level entries and adds up the stars; each fixed step then refreshes and
 * counts the lives. The button handlers work from those results: levellerButon reads the life
 * count of the last fixed step and the star total of the start call, not the store. Panels are
 * shown in two ways, the advert offer by its active flag and the exit panel and stars notice by
 * their scale, so showing and hiding one must use the same way.
 */
#include "progress/MenuKontrol.h"

#include <string>

#include "host/animator.h"
#include "host/audio.h"
#include "host/game.h"
#include "host/input.h"
#include "host/scene.h"
#include "host/store.h"
#include "host/widgets.h"
#include "progress/level_progress.h"
#include "progress/life_timers.h"
#include "progress/store_keys.h"

namespace tf {

TF_REGISTER_COMPONENT(MenuKontrol);

namespace {
constexpr int kFinalLevel = progress::kLastOrdinaryScene + 1;
constexpr Vec3 kHidden{0, 0, 0};
}  // namespace

void MenuKontrol::describe(Fields& f) {
    f("leveller", leveller, FieldUse::State);
    f("kilitler", kilitler, FieldUse::State);
    f("yildizlar", yildizlar, FieldUse::State);
    f("yildizresimleri", yildizresimleri);
    f("asilcansayisi", asilcansayisi, FieldUse::State);
    f("timeText", timeText, FieldUse::Required);
    f("saat", saat, FieldUse::Required);
    f("canText", canText, FieldUse::Required);
    f("timeText2", timeText2, FieldUse::Required);
    f("reklamyeri", reklamyeri, FieldUse::Required);
    f("musicBlock", musicBlock, FieldUse::Required);
    f("soundBlock", soundBlock, FieldUse::Required);
    f("cikisyeri", cikisyeri, FieldUse::Required);
    f("toplamyildizsayisi", toplamyildizsayisi, FieldUse::State);
    f("gerekliyildizsayisi", gerekliyildizsayisi, FieldUse::Required);
    f.op("butonSec", [this](int code) { butonSec(code); });
    f.op("levellerButon", [this](int level) { levellerButon(level); });
    f.looksUp("leveller").looksUp("kilitler").looksUp("yildizlar");
}

// Turns a missing child into an exception that names the scene, so callers can use the result
// without a null check. Index 3 is reported as scene 4.
Object& MenuKontrol::levelEntry(const Ref<Object>& group, int i) const {
    Object* c = group->child(i);
    if (!c)
        throw MissingReference(group.label() + ": has no child " + std::to_string(i) +
                               " for the level of scene " + std::to_string(i + 1));
    return *c;
}

void MenuKontrol::start() {
    Store& s = store();
    // The first run: both lives, music and sound on.
    progress::seedDefaults(s);

    const Ref<AudioSource> music = self().as<AudioSource>();
    // Read only after the seeding above: an absent key reads as 0, which would pause the music on
    // a first run.
    switch (s.getInt(progress::kMusicOn)) {
        case 1:
            music->play();
            musicBlock->setActive(false);
            break;
        case 0:
            music->pause();
            musicBlock->setActive(true);
            break;
        default:
            break;  // a value the game never writes: leave the scene's state
    }
    switch (s.getInt(progress::kSoundOn)) {
        case 1:
            soundBlock->setActive(false);
            break;
        case 0:
            soundBlock->setActive(true);
            break;
        default:
            break;
    }

    Ref<Object>(reklamyeri)->setActive(false);

    // The groups must be found before the passes below, which go through these references.
    leveller = find("leveller");
    kilitler = find("kilitler");
    yildizlar = find("yildizlar");

    // Only the first "kacincilevel" entries are touched; the rest keep what the scene
    // gives them. The key is read before every pass.
    for (int i = 0; i < s.getInt(progress::kUnlockedLevel); ++i) {
        Object& b = levelEntry(leveller, i);
        if (!b.button()) throw MissingReference(b.path() + ": level entry has no button");
        b.button()->interactable = true;
    }
    // All padlocks are switched on first and the unlocked ones off after, so the result does not
    // depend on which were active in the scene.
    for (int i = 0; i < kilitler->childCount(); ++i) kilitler->child(i)->setActive(true);
    for (int i = 0; i < s.getInt(progress::kUnlockedLevel); ++i)
        levelEntry(kilitler, i).setActive(false);
    for (int i = 0; i < s.getInt(progress::kUnlockedLevel); ++i) {
        const int v = s.getInt(progress::starsKey(i + 1));
        Object& star = levelEntry(yildizlar, i);
        // The value is checked before it is used as an index and before it joins the total. With
        // four pictures, 3 is the highest value accepted; a 4 is logged, and that entry keeps its
        // picture and adds no stars.
        if (v < 0 || v >= static_cast<int>(yildizresimleri.size()) || !star.image()) {
            // The store holds 0..3; anything else has no picture (and counts nothing).
            log().write(
                scene().name() + ": " + object().path() +
                ": MenuKontrol: " + progress::starsKey(i + 1) + " = " + std::to_string(v) +
                (star.image() ? " has no star picture" : ": " + star.path() + " has no image"));
            continue;
        }
        toplamyildizsayisi += v;
        star.image()->sprite = yildizresimleri[static_cast<std::size_t>(v)];
    }
}

void MenuKontrol::frame() {
    if (input().keyDown(Key::Escape)) {
        // The notice goes away first, so it does not stay up together with the exit panel.
        hideStarsNotice();
        // The exit panel's art is laid out for this scale, not (1, 1, 1).
        Ref<Object>(cikisyeri)->setLocalScale({3, 2, 1});
    }
}

void MenuKontrol::fixedStep() {
    // The refresh comes before the count because it sets countdownCurrent_, which the count reads
    // to show or hide the countdown texts.
    cansayisiguncelle();
    asilcansayisifonksiyonu();
}

void MenuKontrol::cansayisiguncelle() {
    const progress::LifeRefresh r = progress::refreshLives(store(), game().clock(), log());
    // Minutes and seconds are joined into one number before the comparison: 12 minutes 30 seconds
    // gives 750. The texts below are written even when this comes out false;
    // asilcansayisifonksiyonu then keeps them hidden.
    countdownCurrent_ =
        r.firstLifeLost && 60 * r.minutes + r.seconds < progress::kLifeReturnSeconds;
    // With no first life lost the texts keep their old words, which do not show because
    // countdownCurrent_ is already false here.
    if (!r.firstLifeLost) return;
    const std::string countdown = progress::countdownText(r);
    timeText->text = countdown;
    timeText2->text = countdown;
}

void MenuKontrol::asilcansayisifonksiyonu() {
    const std::optional<int> n = progress::countLives(store(), log());
    // In the transient state the count and the clock wait for the next refresh to settle it.
    if (n) {
        asilcansayisi = *n;
        canText->text = "X" + std::to_string(asilcansayisi);
        // The clock picture follows the count alone, so it can show while the countdown text
        // beside it is hidden.
        saat->enabled = asilcansayisi < 2;
    }
    // A life that is back is never shown counting down below zero: the count written
    // when it came back (and kept until the next life's moment is counted) is not shown.
    timeText->enabled = asilcansayisi < 2 && countdownCurrent_;
    timeText2->enabled = countdownCurrent_;
}

void MenuKontrol::setTrigger(AnimatorParamId name) {
    self().as<Animator>()->setTrigger(name);
}

void MenuKontrol::hideStarsNotice() {
    Ref<Object>(gerekliyildizsayisi)->setLocalScale(kHidden);
}

void MenuKontrol::butonSec(int gelenButon) {
    Store& s = store();
    switch (gelenButon) {
        case 1:
            setTrigger("bolumgoster"_param);
            break;
        case 2:
            setTrigger("sagdansola"_param);
            hideStarsNotice();
            break;
        case 3:
            setTrigger("ayarlarigoster"_param);
            break;
        case 4:
            setTrigger("soldansaga"_param);
            break;
        case 5: {
            const Ref<AudioSource> music = self().as<AudioSource>();
            // An absent key counts as off, so the first press turns the music on. A stored value
            // other than 0 or 1 matches neither branch and changes nothing. The source, the store
            // and the mark change together, so the next start call shows the same state.
            const bool has = s.hasKey(progress::kMusicOn);
            const int v = s.getInt(progress::kMusicOn);
            if (has && v == 1) {
                music->pause();
                s.setInt(progress::kMusicOn, 0);
                musicBlock->setActive(true);
            } else if (!has || v == 0) {
                music->play();
                s.setInt(progress::kMusicOn, 1);
                musicBlock->setActive(false);
            }
            break;
        }
        case 6: {
            // Only the switch and its mark change here; unlike the music, there is no source on
            // this object to pause or play.
            const int v = s.getInt(progress::kSoundOn);  // absent reads as 0
            if (v == 1) {
                s.setInt(progress::kSoundOn, 0);
                soundBlock->setActive(true);
            } else if (v == 0) {
                s.setInt(progress::kSoundOn, 1);
                soundBlock->setActive(false);
            }
            break;
        }
        case 7:
            Ref<Object>(reklamyeri)->setActive(false);
            break;
        case 8:
            game().quit();
            break;
        case 9:
            Ref<Object>(cikisyeri)->setLocalScale(kHidden);
            break;
        case 10:
            hideStarsNotice();
            break;
        default:
            break;
    }
}

void MenuKontrol::levellerButon(int gelenLevel) {
    // Lives are checked before stars, so with none left even the final level opens the advert
    // offer. No life is taken here.
    if (asilcansayisi == 0) {
        Ref<Object>(reklamyeri)->setActive(true);
        return;
    }
    if (gelenLevel != kFinalLevel) {
        game().loadScene(gelenLevel);
        return;
    }
    // The total covers the unlocked entries with a valid star value. If 35 are needed, 34 opens
    // the notice and 35 loads the level.
    if (toplamyildizsayisi >= progress::kFinalLevelStars)
        game().loadScene(kFinalLevel);
    else
        Ref<Object>(gerekliyildizsayisi)->setLocalScale({1, 1.4f, 1});
}

}  // namespace tf
