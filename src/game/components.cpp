/*
 * Builds the game's component registration from a single list of class names. The list is a macro
 * that takes another macro and applies it to each name; it is expanded once to declare the
 * registration functions and once, inside registerGameComponents, to call them. Because both uses
 * share the list, no listed name can be declared without being called. Classes outside the list
 * are added by three further calls at the end.
 */
#include "game/components.h"

#include "enemies/ground/follow_offset.h"
#include "hero/contact_sensor.h"
#include "host/registry.h"
#include "story/markers.h"

// Every component of the game, by its class name. A new component adds its line here and
// a TF_REGISTER_COMPONENT line in its own .cpp file; a name here without the other is a
// link error, the other without this line is an "unknown component type" in --check.
#define TF_GAME_COMPONENTS(X)           \
    X(AdOutcomeNotice)                  \
    X(Anakarakterkontrol2)              \
    X(AssistsPage)                      \
    X(ComfortPage)                      \
    X(ControlsLayout)                   \
    X(ControlsPage)                     \
    X(EnemyGFX)                         \
    X(FlyingEnemyControll)              \
    X(FormButtonsLook)                  \
    X(LanguageButton)                   \
    X(LevelCompleteBanner)              \
    X(LevelTiles)                       \
    X(LevelTimer)                       \
    X(MenuKontrol)                      \
    X(MonsterScript)                    \
    X(NoLivesNotice)                    \
    X(PathAgent)                        \
    X(TryAgainBanner)                   \
    X(VerticalSmallflyingmonsterscript) \
    X(VolumeSliders)                    \
    X(aktifyap)                         \
    X(anakarakterkontrol)               \
    X(ateshareketi)                     \
    X(baslangicduman)                   \
    X(baslangiclevelkontrol)            \
    X(baslangicwizardscript)            \
    X(bouldercontrolscript)             \
    X(boulderscript)                    \
    X(bulutkontrolbaslangic)            \
    X(bulutkontrolscript)               \
    X(butterflycontroll)                \
    X(canvascontrolscript)              \
    X(deadingfromcollider)              \
    X(destroyfire)                      \
    X(devbacakkontrolscript)            \
    X(devhareket)                       \
    X(devinalanikodu)                   \
    X(devtakipkontrol)                  \
    X(enemytrigger)                     \
    X(finalbolum)                       \
    X(finalisikkontrolscript)           \
    X(finalwizardcontroll)              \
    X(firstspeakingplace)               \
    X(gecicikod)                        \
    X(gravitycontrol)                   \
    X(hayaletkontrolscript)             \
    X(isikkontrolscript)                \
    X(iskeletatesikontrol)              \
    X(iskeletkontrol)                   \
    X(kingkontrol)                      \
    X(knightkontol)                     \
    X(kod4)                             \
    X(kod5)                             \
    X(kullanmaklavuzu)                  \
    X(maincameracontroller)             \
    X(makeactivescript)                 \
    X(monsteralanikodu)                 \
    X(onplankontrol)                    \
    X(othergravitycontroll)             \
    X(pausescript)                      \
    X(pericontrol)                      \
    X(portalscript)                     \
    X(reklam)                           \
    X(sicramakontrolscript)             \
    X(sinirkontrolscript)               \
    X(smallflyingmonsterscript)         \
    X(smokeanimationscript)             \
    X(sonanakarakterkontrol)            \
    X(soncollidercontroll)              \
    X(sonkod1)                          \
    X(sonkod4)                          \
    X(sononplankontrol)                 \
    X(sukontrol)                        \
    X(takipactive)                      \
    X(takipedenmonsterkontrol)          \
    X(takipedenmonsterkontrol2)         \
    X(testscript)                       \
    X(yaziyiac)                         \
    X(yildizlartrigger)                 \
    X(zombieControllScript)             \
    X(zombiealani)                      \
    X(zombiemakeactive)

namespace tf {

// Pastes the class name into a function name: takipactive becomes "void
// registerComponent_takipactive(ComponentRegistry& r);". The semicolon belongs here because the
// list puts no separator between its entries.
#define TF_DECLARE(Type) void registerComponent_##Type(ComponentRegistry& r);
// Expanded inside namespace tf, so the declarations name functions of that namespace; at file
// scope they would declare different functions and the calls would not reach the tf ones. A name
// listed twice would still compile, as C++ allows a repeated function declaration, and its
// function would then be called twice.
TF_GAME_COMPONENTS(TF_DECLARE)
#undef TF_DECLARE

void registerGameComponents(ComponentRegistry& r) {
// Uses the parameter name r directly, so renaming the parameter of registerGameComponents means
// changing this macro as well.
#define TF_ADD(Type) registerComponent_##Type(r);
    // Calls run in list order, from AdOutcomeNotice to zombiemakeactive, all on the same registry.
    TF_GAME_COMPONENTS(TF_ADD)
#undef TF_ADD
    // Classes that serve several names register each of them.
    registerContactSensors(r);
    // Like its two neighbours, this function is declared by an included header, not by the list
    // above, so dropping that include breaks the build here.
    registerMarkers(r);
    // Runs last, after the whole list, the contact sensors and the markers have been registered.
    registerOffsetFollowers(r);
}

}  // namespace tf
