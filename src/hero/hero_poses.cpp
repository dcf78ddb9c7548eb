/*
 * Turns the hero's run, howl, hurt and death into animator parameters. The howl flags belong to
 * the caller and come in by reference, and the animator may differ from them for a while:
 * toggleHowlPose closes a howl with both bools shown but both flags cleared, and showHowlFlags
 * brings the animator back in line.
 */
#include "hero/hero_poses.h"

#include <cmath>

#include "host/animator.h"

namespace tf {

void showRunAnimation(Animator& anim, Vec2 velocity) {
    // The sign is dropped for x, so -3 and 3 both give 3; y keeps its sign, which tells rising
    // from falling.
    anim.setFloat("velocityx"_param, std::fabs(velocity.x));
    anim.setFloat("velocityy"_param, velocity.y);
}

bool toggleHowlPose(Animator& anim, bool& isHowlingBool, bool& isHowlingBool2) {
    if (!isHowlingBool) {
        isHowlingBool = true;
        anim.setTrigger("isHowling"_param);
        anim.setBool("isHowlingBool"_param, true);
        anim.setBool("isHowlingBool2"_param, isHowlingBool2);
        return false;
    }
    // The closing pose shows both bools until the hero shows the cleared flags.
    anim.setBool("isHowlingBool"_param, true);
    isHowlingBool = false;
    isHowlingBool2 = true;
    anim.setBool("isHowlingBool2"_param, true);
    isHowlingBool2 = false;
    // True tells the caller that the animator still shows the closing pose and needs showHowlFlags
    // later.
    return true;
}

void showHowlFlags(Animator& anim, bool isHowlingBool, bool isHowlingBool2) {
    anim.setBool("isHowlingBool"_param, isHowlingBool);
    anim.setBool("isHowlingBool2"_param, isHowlingBool2);
}

void showHurtPose(Animator& anim, bool& wolfhareketiptal, bool& isHowlingBool, bool& isHowlingBool2,
                  bool& hurtingbool) {
    if (wolfhareketiptal) {
        wolfhareketiptal = false;
        isHowlingBool = false;
        isHowlingBool2 = false;
    }
    hurtingbool = true;
    anim.setBool("hurtingBool"_param, true);
    // Sent after the clearing above, so a running howl's bools are already false when the hurt
    // trigger fires.
    showHowlFlags(anim, isHowlingBool, isHowlingBool2);
    anim.setTrigger("isHurting"_param);
}

void endHurtPose(Animator& anim, bool& hurtingbool) {
    hurtingbool = false;
    anim.setBool("hurtingBool"_param, false);
}

void showDeath(Animator& anim, int characterNo) {
    static constexpr AnimatorParamId kDeaths[] = {"isWizardDie"_param, "isCrowDie"_param,
                                                  "isWolfDie"_param};
    anim.setBool("isFinish"_param, true);
    // The form is the table index, so 1 fires isCrowDie; a number outside 0 to 2 sets isFinish
    // alone.
    if (characterNo >= 0 && characterNo <= 2) anim.setTrigger(kDeaths[characterNo]);
}

}  // namespace tf
