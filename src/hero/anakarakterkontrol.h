#pragma once
/// The hero of every ordinary level, on the object named and tagged "anakarakter".
///
/// Turns the on-screen controls into running, jumping and changes among the three forms
/// (0 wizard, 1 crow, 2 wolf), decides from the ground sensors how heavy the hero is,
/// drives the facing and animation parameters, runs the wizard's fire and the wolf's
/// howl and light, keeps the hearts, death, stars and level end of one run, counts the
/// player's lives from the store, and pulls the camera along in the late frame call.
/// Each of these jobs is a part with its own fields (motion, forms, abilities, health,
/// lives, stars, camera); this component holds them, lists their fields in one list and
/// calls them in its call moments.
///
/// Needs in the scene, by name: "Main Camera", "kod4" (a `kod4`), "fireplace", "yer",
/// "yer2", "yer3" (each a `gravitycontrol`) and "othergravitycontroll" (an
/// `othergravitycontroll`). The hero's own object carries a body, an animator, an audio
/// source and a sprite.
///
/// Calls: start (set-up), fixedStep (lives, ground flags, grounding, running,
/// animation), frame (level end, stars, hits and death, facing value, light, footsteps),
/// lateFrame (camera). `maincameracontroller` switches the whole component off during
/// the level-start camera flight.

#include <string>
#include <vector>

#include "hero/hero_abilities.h"
#include "hero/hero_body.h"
#include "hero/hero_camera.h"
#include "hero/hero_forms.h"
#include "hero/hero_health.h"
#include "hero/hero_stars.h"
#include "hero/level_motion.h"
#include "host/assets.h"
#include "host/component.h"
#include "host/lookup.h"

namespace tf {

class kod4;
class othergravitycontroll;

class anakarakterkontrol : public Component {
    TF_COMPONENT(anakarakterkontrol)

public:
    int interval = 3;                      ///< declared; no behaviour reads it
    std::string startTime;                 ///< declared; no behaviour reads it
    std::vector<ClipName> audioClipArray;  ///< 0 attack, 1 jump, 2 footstep

    /// Running, grounding, jumping, facing and footsteps (`horizontal` and `newGrounded`
    /// are read by `kod4`).
    LevelMotion motion;
    /// The form, and the action button hidden for the crow.
    LevelForms forms;
    /// Fire (the projectile: tag "fire", `ateshareketi`), howl and light. While the wolf
    /// howls (`wolfhareketiptal`, read by `kod4`) running, jumping, form change and
    /// facing are frozen; the light is active exactly for the wolf.
    HeroAbilities abilities;
    /// Hearts, hits and death (`finish`, read by the final chapter).
    HeroHealth health;
    /// The player's lives in the store.
    HeroLives lives;
    /// Stars and the level end (`finishplace`, read by the final chapter).
    HeroStars stars;
    HeroBody body;
    HeroGrounds grounds{3};  ///< standing on "yer", "yer2", "yer3"
    LevelCamera camera;

    void describe(Fields& f) override;
    void start() override;
    void fixedStep() override;
    void frame() override;
    void lateFrame() override;

    // --- touch operations (do nothing while dead) ------------------------------------
    void SagClick();
    void SagClickBirak();
    void SolClick();
    void SolClickBirak();
    /// Jump: 250 N in the "othergravitycontroll" area, else 600 N; the crow also in the air.
    void sicramakontrol1();
    void karakternokontrol1();
    void karakternokontrol2();
    void karakternokontrol3();
    /// The wizard's shot: the projectile leaves 0.45 s after the press, the next press
    /// is taken 0.3 s after that.
    void wizardattackkontrol1();
    /// The wolf's howl, started or ended; only while standing (or moving left) and not
    /// in the air.
    void wolfhowlingkontrol1();
    /// Facing from the sign of the local scale x (+1, −1), `karakteryonu` when it is 0.
    /// Called every frame and by each new projectile.
    int firecontrollingfunction();

private:
    // Read several times a frame: kept, so the name index is searched only after the
    // scene's objects changed.
    Lookup<kod4> sensor_{"kod4"};
    Lookup<othergravitycontroll> gravityArea_{"othergravitycontroll"};
    /// Running, jumping, form change and facing are frozen.
    bool frozen() const { return abilities.wolfhareketiptal || health.finish; }
    void changeForm(int form);
    void hitAndDeath();
    void deathPresentation();
    void isikkontrol();
    void footsteps();
    void playOnce(std::size_t clip, float volume);
};

}  // namespace tf
