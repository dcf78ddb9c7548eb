#include "game/components.h"

#include "host/registry.h"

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
    X(alanfollow)                       \
    X(alantakip)                        \
    X(anakarakterkontrol)               \
    X(ateshareketi)                     \
    X(baltascript)                      \
    X(baslangicduman)                   \
    X(baslangiclevelkontrol)            \
    X(baslangicwizardscript)            \
    X(bouldercontrolscript)             \
    X(boulderscript)                    \
    X(bulutkontrolbaslangic)            \
    X(bulutkontrolscript)               \
    X(butterflycontroll)                \
    X(cameraalancontrol)                \
    X(camerascript)                     \
    X(canvascontrolscript)              \
    X(canyericontrol)                   \
    X(deadingfromcollider)              \
    X(destroyfire)                      \
    X(devbacakkontrolscript)            \
    X(devhareket)                       \
    X(devinalanikodu)                   \
    X(devtakipkontrol)                  \
    X(elscript)                         \
    X(enemycontrollerscript)            \
    X(enemytrigger)                     \
    X(finalbolum)                       \
    X(finalisikkontrolscript)           \
    X(finalknightcontroll)              \
    X(finalscenecontroll)               \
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
    X(kod1)                             \
    X(kod2)                             \
    X(kod3)                             \
    X(kod4)                             \
    X(kod5)                             \
    X(kullanmaklavuzu)                  \
    X(maincameracontroller)             \
    X(makeactivescript)                 \
    X(mobilcontroll)                    \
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
    X(vurmabaltasiscript)               \
    X(wolflightingcontroll)             \
    X(yaziyiac)                         \
    X(yildizlartrigger)                 \
    X(ziplaactivescript)                \
    X(zombieControllScript)             \
    X(zombiealani)                      \
    X(zombiemakeactive)

namespace tf {

#define TF_DECLARE(Type) void registerComponent_##Type(ComponentRegistry& r);
TF_GAME_COMPONENTS(TF_DECLARE)
#undef TF_DECLARE

void registerGameComponents(ComponentRegistry& r) {
#define TF_ADD(Type) registerComponent_##Type(r);
    TF_GAME_COMPONENTS(TF_ADD)
#undef TF_ADD
}

}  // namespace tf
