#include "hero/hero_poses.h"

#include <cmath>

#include "host/animator.h"

namespace tf {

void showRunAnimation(Animator& anim, Vec2 velocity) {
    anim.setFloat("velocityx", std::fabs(velocity.x));
    anim.setFloat("velocityy", velocity.y);
}

bool toggleHowlPose(Animator& anim, bool& isHowlingBool, bool& isHowlingBool2) {
    if (!isHowlingBool) {
        isHowlingBool = true;
        anim.setTrigger("isHowling");
        anim.setBool("isHowlingBool", true);
        anim.setBool("isHowlingBool2", isHowlingBool2);
        return false;
    }
    // The closing pose shows both bools until the hero shows the cleared flags.
    anim.setBool("isHowlingBool", true);
    isHowlingBool = false;
    isHowlingBool2 = true;
    anim.setBool("isHowlingBool2", true);
    isHowlingBool2 = false;
    return true;
}

void showHowlFlags(Animator& anim, bool isHowlingBool, bool isHowlingBool2) {
    anim.setBool("isHowlingBool", isHowlingBool);
    anim.setBool("isHowlingBool2", isHowlingBool2);
}

void showHurtPose(Animator& anim, bool& wolfhareketiptal, bool& isHowlingBool, bool& isHowlingBool2,
                  bool& hurtingbool) {
    if (wolfhareketiptal) {
        wolfhareketiptal = false;
        isHowlingBool = false;
        isHowlingBool2 = false;
    }
    hurtingbool = true;
    anim.setBool("hurtingBool", true);
    showHowlFlags(anim, isHowlingBool, isHowlingBool2);
    anim.setTrigger("isHurting");
}

void endHurtPose(Animator& anim, bool& hurtingbool) {
    hurtingbool = false;
    anim.setBool("hurtingBool", false);
}

void showDeath(Animator& anim, int characterNo) {
    static constexpr const char* kDeaths[] = {"isWizardDie", "isCrowDie", "isWolfDie"};
    anim.setBool("isFinish", true);
    if (characterNo >= 0 && characterNo <= 2) anim.setTrigger(kDeaths[characterNo]);
}

}  // namespace tf
