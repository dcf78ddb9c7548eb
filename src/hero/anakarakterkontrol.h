#pragma once
/// The hero of every ordinary level, on the object named and tagged "anakarakter".
///
/// Turns the on-screen controls into running, jumping and changes among the three forms
/// (0 wizard, 1 crow, 2 wolf), decides from the ground sensors how heavy the hero is,
/// drives the facing and animation parameters, runs the wizard's fire and the wolf's
/// howl and light, keeps the hearts, death, stars and level end of one run, counts the
/// player's lives from the store, and pulls the camera along in the late frame call.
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
#include "hero/jump_grace.h"
#include "host/component.h"

namespace tf {

class Body;
class Animator;
class Image;
class TextLabel;
class Button;
class kod4;

class anakarakterkontrol : public Component {
    TF_COMPONENT(anakarakterkontrol)

public:
    // --- scene data -----------------------------------------------------------------
    int interval = 3;  ///< declared; no behaviour reads it
    /// Current form: 0 wizard, 1 crow, 2 wolf; the scene may start the hero in another.
    int characterNo = 0;
    std::vector<Ref<Object>> canlar;       ///< heart icons; icon i stands for heart i + 1
    Ref<Object> canyeri;                   ///< holder of the heart icons, shown 3 s after a change
    Ref<Image> yildiz;                     ///< star counter picture
    std::vector<SpriteName> sprites;       ///< star counter pictures by stars taken (0..3)
    Ref<TextLabel> asilcanText;            ///< shows the lives left
    std::vector<ClipName> audioClipArray;  ///< 0 attack, 1 jump, 2 footstep
    Ref<Button> attack;                    ///< the action button; hidden for the crow
    Ref<Button> button;                    ///< made non-interactable when the hero dies

    // --- state other components read --------------------------------------------------
    std::string startTime;  ///< declared; no behaviour reads it
    /// Run command from the arrows: −1 left, 0 stop, +1 right. Read by `kod4`.
    float horizontal = 0;
    /// Fire (the projectile: tag "fire", `ateshareketi`), howl and light. While the wolf
    /// howls (`wolfhareketiptal`, read by `kod4`) running, jumping, form change and
    /// facing are frozen; the light is active exactly for the wolf.
    HeroAbilities abilities;
    /// On one of the three grounds this step. Read by `kod4`.
    bool newGrounded = false;
    /// The hero is dead (never cleared). Read by the final chapter.
    bool finish = false;
    /// The level end was reached (never cleared). Read by the final chapter.
    bool finishplace = false;

    // --- own state ----------------------------------------------------------------------
    int asilcansayisi = 0;  ///< lives left as the store says, recounted every fixed step
    bool attackedcode1before = false;
    bool attackedcode1after = false;
    bool attackedcode4before = false;  ///< `kod4`'s hit toggle as last handled
    bool attackedcode4after = false;   ///< `kod4`'s hit toggle as read this frame
    bool onetime2 = true;              ///< this run's life has not been spent yet
    HeroBody body;
    Ref<Object> kamera;
    HeroGrounds grounds{3};             ///< standing on "yer", "yer2", "yer3"
    bool othergravitycontroll = false;  ///< inside the area "othergravitycontroll"
    Vec3 kameraSonPos{};                ///< camera target of this frame
    Vec3 kameraIlkPos{};                ///< camera position minus hero position at the start call
    int karakteryonu = 1;               ///< facing value: +1 right, −1 left
    int cansayisi = 3;                  ///< hearts left in this run
    bool onetime = false;               ///< a death blow was dealt this frame
    bool gucluenemy = false;            ///< `kod4` saw a strong enemy
    bool x1 = false;                    ///< a jump uses the small force (250 N)
    bool x2 = false;                    ///< a jump uses the large force (600 N)
    bool sicramaactive = false;         ///< a jump is allowed now
    bool yildizboolbefore = false;
    bool yildizboolafter = false;
    int yildizsayisi = 0;          ///< stars taken in this run
    float newtime = 0;             ///< footstep timer, seconds
    int characterbefore = 0;       ///< declared; no behaviour reads it
    int camerahizi = 1;            ///< camera follow factor, 1 or 0
    int cameraboolicinlevel = 16;  ///< the scene index in which the camera stays put
    /// Share of the way the camera closes each frame: 1/8, or the calmer
    /// `progress::kCalmCameraShare` with "settings.reduceMotion" on (read at the start call).
    float cameraShare = 1.0f / 8;
    int toplamyildizsayisi = 0;  ///< stars of the earlier levels, summed at start
    int geciciyildizsayisi = 0;  ///< this level's best star count at the level end

    void describe(Fields& f) override;
    void start() override;
    void fixedStep() override;
    void frame() override;
    void lateFrame() override;

    // --- touch operations (do nothing while `finish`) --------------------------------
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
    void groundedControllFunc();
    void hareketkontrol();
    void updateanimations();
    void isikkontrol();
    void footsteps();
    void kameraKontrol();
    void changeForm(int form);

    // Health, stars and level end.
    void levelEnd();
    void starPickup();
    void hitAndDeath();
    void hurt();
    void deathBlow();
    void deathPresentation();
    void canyerikontrol();
    void cankayit();
    void dieanimation();
    void cansayisiguncelle();
    void asilcansayisifonksiyonu();
    void playOnce(std::size_t clip, float volume);

    Routine isActive();
    Routine canagoresahneayarla();
    Routine bekle();

    RoutineHandle isActiveRoutine;

    // Assists, read once at the start call (docs/settings.md). They stay out of the
    // field list so a run without them dumps exactly as it always did.
    bool forgivingJumps_ = false;
    JumpGrace grace_;
    void jump(float force);
    /// "Extra heart": a fourth heart, shown by the holder's hidden icon `kExtraHeartIcon`.
    void addExtraHeart(kod4& sensor);
    static constexpr const char* kExtraHeartIcon = "h4";
};

}  // namespace tf
