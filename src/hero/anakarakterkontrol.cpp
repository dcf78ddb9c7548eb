#include "hero/anakarakterkontrol.h"

#include <cmath>

#include "hero/hero_motion.h"
#include "hero/hero_poses.h"
#include "hero/hit_safety.h"
#include "hero/kod4.h"
#include "hero/othergravitycontroll.h"
#include "host/animator.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/game.h"
#include "host/registry.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "progress/Settings.h"
#include "progress/calm_motion.h"
#include "progress/level_progress.h"
#include "progress/life_timers.h"
#include "progress/store_keys.h"

namespace tf {

TF_REGISTER_COMPONENT(anakarakterkontrol);

void anakarakterkontrol::describe(Fields& f) {
    f("interval", interval);
    f("startTime", startTime, FieldUse::State);
    f("horizontal", horizontal, FieldUse::State);
    f("characterNo", characterNo);
    f("asilcansayisi", asilcansayisi, FieldUse::State);
    abilities.describeHowling(f);
    f("attackedcode1before", attackedcode1before, FieldUse::State);
    f("attackedcode1after", attackedcode1after, FieldUse::State);
    f("attackedcode4before", attackedcode4before, FieldUse::State);
    f("attackedcode4after", attackedcode4after, FieldUse::State);
    f("newGrounded", newGrounded, FieldUse::State);
    abilities.describeFireReady(f);
    f("finish", finish, FieldUse::State);
    f("onetime2", onetime2, FieldUse::State);
    body.describe(f);
    f("kamera", kamera, FieldUse::State);
    abilities.describe(f);
    grounds.describe(f);
    f("othergravitycontroll", othergravitycontroll, FieldUse::State);
    f("kameraSonPos", kameraSonPos, FieldUse::State);
    f("kameraIlkPos", kameraIlkPos, FieldUse::State);
    f("karakteryonu", karakteryonu, FieldUse::State);
    f("canlar", canlar, FieldUse::Required);
    f("cansayisi", cansayisi, FieldUse::State);
    f("onetime", onetime, FieldUse::State);
    abilities.describePoses(f);
    f("gucluenemy", gucluenemy, FieldUse::State);
    f("x1", x1, FieldUse::State);
    f("x2", x2, FieldUse::State);
    f("canyeri", canyeri, FieldUse::Required);
    f("sicramaactive", sicramaactive, FieldUse::State);
    f("yildizboolbefore", yildizboolbefore, FieldUse::State);
    f("yildizboolafter", yildizboolafter, FieldUse::State);
    f("yildizsayisi", yildizsayisi, FieldUse::State);
    f("yildiz", yildiz, FieldUse::Required);
    f("sprites", sprites);
    f("finishplace", finishplace, FieldUse::State);
    f("asilcanText", asilcanText, FieldUse::Required);
    f("audioClipArray", audioClipArray);
    f("newtime", newtime, FieldUse::State);
    f("characterbefore", characterbefore, FieldUse::State);
    f("attack", attack, FieldUse::Required);
    f("camerahizi", camerahizi, FieldUse::State);
    f("cameraboolicinlevel", cameraboolicinlevel, FieldUse::State);
    f("cameraShare", cameraShare, FieldUse::State);
    f("toplamyildizsayisi", toplamyildizsayisi, FieldUse::State);
    f("geciciyildizsayisi", geciciyildizsayisi, FieldUse::State);
    f("button", button, FieldUse::Required);

    // The touch operations take pointer event data that they never read.
    f.op("SagClick", [this] { SagClick(); });
    f.op("SagClickBirak", [this] { SagClickBirak(); });
    f.op("SolClick", [this] { SolClick(); });
    f.op("SolClickBirak", [this] { SolClickBirak(); });
    f.op("sicramakontrol1", [this] { sicramakontrol1(); });
    f.op("karakternokontrol1", [this] { karakternokontrol1(); });
    f.op("karakternokontrol2", [this] { karakternokontrol2(); });
    f.op("karakternokontrol3", [this] { karakternokontrol3(); });
    f.op("wizardattackkontrol1", [this] { wizardattackkontrol1(); });
    f.op("wolfhowlingkontrol1", [this] { wolfhowlingkontrol1(); });
    f.op("firecontrollingfunction", [this] { firecontrollingfunction(); });

    f.looksUp("Main Camera").looksUp("kod4").looksUp("fireplace");
    grounds.looksUp(f);
    f.looksUp("othergravitycontroll");
}

// --- call moments ---------------------------------------------------------------------

void anakarakterkontrol::start() {
    game().releaseUnusedAssets();
    // Levels 1 … K − 2 of the highest unlocked level K: the total the level end compares
    // with the final level's 35 stars, together with this level's best.
    toplamyildizsayisi =
        progress::starTotal(store(), 1, store().getInt(progress::kUnlockedLevel) - 2);
    // The layer rule outlives scenes: a level left during the safe period after a hit
    // would otherwise start with the enemies passing through the hero.
    setEnemyCollisions(game().layers(), kLevelEnemyLayers, true);
    if (scene().index() == cameraboolicinlevel) camerahizi = 0;
    if (progress::reduceMotion(store(), log(), scene().name() + ": anakarakterkontrol"))
        cameraShare = progress::kCalmCameraShare;
    canyerikontrol();
    karakteryonu = 1;
    kamera = find("Main Camera");
    kameraIlkPos = kamera->position() - object().position();
    const Ref<kod4> sensor = find("kod4").as<kod4>();
    attackedcode4before = sensor->attacked;
    attackedcode4after = sensor->attacked;
    abilities.fireplace = find("fireplace");
    grounds.copy(scene());
    body.bind(self());
    const progress::Settings settings(store(), log(), scene().name() + ": anakarakterkontrol");
    forgivingJumps_ = settings.forgivingJumps();
    if (settings.extraHeart()) addExtraHeart(*sensor);
}

void anakarakterkontrol::addExtraHeart(kod4& sensor) {
    // The holder keeps a fourth icon, hidden, beside the three the hearts name.
    const std::string where = scene().name() + ": " + object().path() + ": anakarakterkontrol: ";
    if (canlar.size() != 3) {
        log().write(where + "the extra heart needs three heart icons, not " +
                    std::to_string(canlar.size()) + "; three hearts are used");
        return;
    }
    Object* icon = nullptr;
    for (Object* c : canyeri->children())
        if (c->name == kExtraHeartIcon) icon = c;
    if (!icon) {
        log().write(where + "the heart holder has no icon \"" + std::string(kExtraHeartIcon) +
                    "\" for the extra heart; three hearts are used");
        return;
    }
    icon->setActive(true);
    canlar.push_back(Ref<Object>(RefBase(scene().shared(*icon), "canlar")));
    cansayisi = 4;
    // The sensor counts the hits too, to know when the last one kills.
    ++sensor.cansayisi;
}

void anakarakterkontrol::fixedStep() {
    cansayisiguncelle();
    asilcansayisifonksiyonu();
    othergravitycontroll =
        find("othergravitycontroll").as<tf::othergravitycontroll>()->gravityetkin();
    grounds.copy(scene());
    groundedControllFunc();
    if (forgivingJumps_) {
        const bool onGround = grounds.any();
        grace_.step(onGround, time().fixedStep, body.fizik->velocity().y, x1 ? 250.0f : 600.0f);
        if (grace_.takeLandingJump()) sicramakontrol1();
    }
    if (finish) return;
    hareketkontrol();
    updateanimations();
}

void anakarakterkontrol::frame() {
    if (finishplace) levelEnd();
    body.bindBody(self());
    finishplace = find("kod4").as<kod4>()->finishplacebool();
    starPickup();
    hitAndDeath();
    if (!abilities.wolfhareketiptal && !finish) firecontrollingfunction();
    deathPresentation();
    isikkontrol();
    footsteps();
}

void anakarakterkontrol::lateFrame() {
    kameraKontrol();
}

// --- movement -------------------------------------------------------------------------

void anakarakterkontrol::groundedControllFunc() {
    const bool onGround = grounds.any();
    if (onGround) {
        sicramaactive = true;
        newGrounded = true;
        // Twenty times as heavy on ordinary ground; inside the special area normal gravity
        // and the small jump.
        body.fizik->setGravityScale(othergravitycontroll ? 1.0f : 20.0f);
        x1 = othergravitycontroll;
        x2 = !othergravitycontroll;
    } else {
        const bool crow = characterNo == 1;
        sicramaactive = crow;
        newGrounded = false;
        body.fizik->setGravityScale(1);
        x1 = false;
        x2 = crow;
    }
    body.playerAnimController->setBool("isGrounded", newGrounded);
}

void anakarakterkontrol::hareketkontrol() {
    if (abilities.wolfhareketiptal) return;
    const Vec2 v = body.fizik->velocity();
    body.fizik->setVelocity({horizontal * 12.0f * time().fixedStep * 50.0f, v.y});
}

void anakarakterkontrol::updateanimations() {
    const Vec2 v = body.fizik->velocity();
    const bool mayTurn =
        characterNo == 0 || characterNo == 1 || (characterNo == 2 && !abilities.wolfhareketiptal);
    if (mayTurn) turnToVelocity(object(), v.x, 0.01f);
    showRunAnimation(*body.playerAnimController, v);
}

int anakarakterkontrol::firecontrollingfunction() {
    return facingFromSign(object().localScale().x, karakteryonu);
}

void anakarakterkontrol::SagClick() {
    if (!finish) horizontal = 1;
}
void anakarakterkontrol::SagClickBirak() {
    if (!finish) horizontal = 0;
}
void anakarakterkontrol::SolClick() {
    if (!finish) horizontal = -1;
}
void anakarakterkontrol::SolClickBirak() {
    if (!finish) horizontal = 0;
}

void anakarakterkontrol::sicramakontrol1() {
    if (abilities.wolfhareketiptal || finish) return;
    // Just off a ledge the press is the ground jump it would have been a moment ago (for
    // the crow too, whose own jump in the air stays).
    const float late = forgivingJumps_ ? grace_.lateGroundForce() : 0.0f;
    if (late > 0) {
        jump(late);
    } else if (sicramaactive) {
        jump(x1 ? 250.0f : (x2 ? 600.0f : 0.0f));
    } else if (forgivingJumps_) {
        grace_.pressRefused();
    }
}

void anakarakterkontrol::jump(float force) {
    grace_.jumped();
    jumpWith(*body.fizik, force);
    if (progress::soundOn(store())) playOnce(1, 0.5f);
}

void anakarakterkontrol::karakternokontrol1() {
    attack.as<Object>()->setActive(true);
    changeForm(0);
}

void anakarakterkontrol::karakternokontrol2() {
    if (abilities.wolfhareketiptal || finish) return;
    attack.as<Object>()->setActive(false);
    changeForm(1);
}

void anakarakterkontrol::karakternokontrol3() {
    attack.as<Object>()->setActive(true);
    changeForm(2);
}

void anakarakterkontrol::changeForm(int form) {
    if (abilities.wolfhareketiptal || finish) return;
    characterNo = form;
    body.playerAnimController->setInt("characterNo", characterNo);
    body.playerAnimController->setTrigger("changeCharacter");
    isikkontrol();
}

void anakarakterkontrol::footsteps() {
    if (!newGrounded || std::fabs(body.fizik->velocity().x) <= 0.01f || finish) return;
    newtime += deltaTime();
    // With the sound off the timer keeps growing: the next step sounds at once when the
    // sound comes back on.
    if (newtime > 0.5f && progress::soundOn(store())) {
        newtime = 0;
        playOnce(2, 0.7f);
    }
}

void anakarakterkontrol::playOnce(std::size_t clip, float volume) {
    const Ref<AudioSource> source = self().as<AudioSource>();
    source->setVolume(volume);
    source->playOneShot(audioClipArray.at(clip));
}

// --- form abilities -------------------------------------------------------------------

void anakarakterkontrol::wizardattackkontrol1() {
    if (finish) return;
    if (abilities.shoot(*this, *body.playerAnimController, characterNo, 0.45) &&
        progress::soundOn(store()))
        playOnce(0, 0.5f);
}

void anakarakterkontrol::wolfhowlingkontrol1() {
    const Vec2 v = body.fizik->velocity();
    if (!finish) abilities.howl(*this, *body.playerAnimController, characterNo, v);
}

void anakarakterkontrol::isikkontrol() {
    if (!finish) abilities.showLight(characterNo);
}

// --- hearts, death, stars and level end -----------------------------------------------

void anakarakterkontrol::canyerikontrol() {
    stopRoutine(isActiveRoutine);
    canyeri->setActive(true);
    isActiveRoutine = startRoutine(isActive());
}

Routine anakarakterkontrol::isActive() {
    co_await wait(3);
    canyeri->setActive(false);
}

void anakarakterkontrol::starPickup() {
    yildizboolafter = find("kod4").as<kod4>()->yildiztrigger();
    if (yildizboolafter == yildizboolbefore) return;
    yildizboolbefore = yildizboolafter;
    ++yildizsayisi;
    yildiz->sprite = sprites.at(static_cast<std::size_t>(yildizsayisi));
}

void anakarakterkontrol::hitAndDeath() {
    const Ref<kod4> sensor = find("kod4").as<kod4>();
    attackedcode4after = sensor->attacked;
    gucluenemy = sensor->directlydead();
    const bool pending = attackedcode4before != attackedcode4after;
    if (pending && cansayisi >= 2) {
        hurt();
    } else if (cansayisi > 0 && (gucluenemy || (pending && cansayisi == 1))) {
        deathBlow();
    }
    // A hit with no heart left stays pending and is never acted on.
}

void anakarakterkontrol::hurt() {
    canyerikontrol();
    --cansayisi;
    body.fizik->setVelocity({0, 0});
    destroy(*canlar.at(static_cast<std::size_t>(cansayisi)));
    attackedcode4before = attackedcode4after;
    abilities.hurt(*this, *body.playerAnimController);
}

void anakarakterkontrol::deathBlow() {
    gucluenemy = false;
    canyerikontrol();
    --cansayisi;
    destroy(*canlar.at(static_cast<std::size_t>(cansayisi)));
    attackedcode4before = attackedcode4after;
    onetime = true;
}

void anakarakterkontrol::deathPresentation() {
    if (onetime) {
        onetime = false;
        cankayit();
        finish = true;
        button->interactable = false;
        dieanimation();
    } else if (finish) {
        button->interactable = false;
        dieanimation();
    }
}

void anakarakterkontrol::dieanimation() {
    showDeath(*body.playerAnimController, characterNo);
}

void anakarakterkontrol::cankayit() {
    if (onetime2) {
        onetime2 = false;
        progress::recordLifeLoss(store(), game().clock(), log());
    }
    startRoutine(canagoresahneayarla());
}

Routine anakarakterkontrol::canagoresahneayarla() {
    co_await wait(3.5);
    // The fixed steps have recounted the lives meanwhile.
    if (asilcansayisi != 0)
        game().loadScene(scene().index());
    else
        game().loadScene(0);
}

void anakarakterkontrol::levelEnd() {
    const int b = scene().index();
    geciciyildizsayisi = progress::finishLevel(store(), b, yildizsayisi);
    startRoutine(bekle());
}

Routine anakarakterkontrol::bekle() {
    co_await wait(2);
    const int b = scene().index();
    if (b == progress::kLastOrdinaryScene &&
        toplamyildizsayisi + geciciyildizsayisi < progress::kFinalLevelStars)
        game().loadScene(0);
    else
        game().loadScene(b + 1);
}

void anakarakterkontrol::cansayisiguncelle() {
    progress::refreshLives(store(), game().clock(), log());
}

void anakarakterkontrol::asilcansayisifonksiyonu() {
    if (const auto n = progress::countLives(store(), log())) asilcansayisi = *n;
    asilcanText->text = std::to_string(asilcansayisi);
}

// --- camera ---------------------------------------------------------------------------

void anakarakterkontrol::kameraKontrol() {
    kameraSonPos = kameraIlkPos + object().position() * static_cast<float>(camerahizi);
    // One eighth of the remaining way each frame (less with reduced motion): softer at
    // higher frame rates.
    kamera->setPosition(
        lerp(kamera->position(), kameraSonPos, static_cast<float>(camerahizi) * cameraShare));
}

}  // namespace tf
