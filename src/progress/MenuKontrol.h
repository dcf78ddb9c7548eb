#pragma once
/// The main menu (scene 0, "AnaMenu"). Sits on the menu object, which also carries the
/// menu's animation controller (triggers "bolumgoster", "sagdansola", "ayarlarigoster",
/// "soldansaga") and the audio source of the menu music.
///
/// At its start call it seeds the store on the first run, applies the music and sound
/// switches, and shows which levels are unlocked ("kacincilevel") with their best stars.
/// In every fixed step it runs the life refresh and count and shows the lives ("X2",
/// "X1", "X0") and the countdown to the next life. The menu buttons call `butonSec`
/// with a code and the level buttons call `levellerButon` with their scene index.
///
/// The three groups found by name hold one child per level, from scene 1 upward:
/// "leveller" the level buttons, "kilitler" the lock images, "yildizlar" the star images.

#include <vector>

#include "host/assets.h"
#include "host/component.h"
#include "host/registry.h"

namespace tf {

class AnimatorParamId;
class Image;
class TextLabel;

class MenuKontrol : public Component {
    TF_COMPONENT(MenuKontrol)

public:
    void describe(Fields& f) override;
    void start() override;
    void frame() override;
    void fixedStep() override;

    /// Menu action by code:
    ///   1 show the level selection   2 slide back (hides the stars notice)
    ///   3 show the settings          4 slide back from the settings
    ///   5 music switch               6 sound switch
    ///   7 close the advert offer     8 quit the game
    ///   9 close the exit panel      10 close the stars notice
    /// Any other code does nothing.
    void butonSec(int gelenButon);
    /// Starts the level in scene `gelenLevel`, or opens the advert offer when no life is
    /// left. The final level (scene 16) needs at least 35 stars.
    void levellerButon(int gelenLevel);

    /// Life refresh (menu copy): brings lives back and writes the countdown texts.
    void cansayisiguncelle();
    /// Life count (menu copy): sets `asilcansayisi` and the lives display.
    void asilcansayisifonksiyonu();

    /// Star pictures by count: 0 none, 1, 2 and 3 stars. At least four entries.
    std::vector<SpriteName> yildizresimleri;
    /// Countdown to the next life, beside the lives display.
    Ref<TextLabel> timeText;
    /// Clock picture beside the countdown.
    Ref<Image> saat;
    /// Lives display: "X2", "X1" or "X0".
    Ref<TextLabel> canText;
    /// Second countdown text (on the advert offer), shown only while its count is current.
    Ref<TextLabel> timeText2;
    /// The advert offer panel, shown and hidden by its object's active flag.
    Ref<Image> reklamyeri;
    /// Marks over the music and sound buttons, active while that switch is off.
    Ref<Object> musicBlock;
    Ref<Object> soundBlock;
    /// Exit confirmation panel, shown at scale (3, 2, 1) and hidden at (0, 0, 0).
    Ref<Image> cikisyeri;
    /// Notice that the final level needs more stars, shown at scale (1, 1.4, 1).
    Ref<Image> gerekliyildizsayisi;

private:
    void setTrigger(AnimatorParamId name);
    void hideStarsNotice();
    /// Child `i` of a group; a missing child is a broken menu scene (one log line).
    Object& levelEntry(const Ref<Object>& group, int i) const;

    Ref<Object> leveller;
    Ref<Object> kilitler;
    Ref<Object> yildizlar;
    /// Lives available: 0, 1 or 2.
    int asilcansayisi = 0;
    /// Stars over the unlocked levels, counted at the start call.
    int toplamyildizsayisi = 0;
    /// The countdown texts count down to a life that is still lost. Not so in the refresh
    /// that brings the first life back (its count, written all the same, is negative:
    /// "-46:59" after an hour away) nor until the next life's moment has been counted.
    bool countdownCurrent_ = false;
};

}  // namespace tf
