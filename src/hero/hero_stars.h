#pragma once
/// The stars and the level end of one run of the level hero (`anakarakterkontrol`): each
/// change of the star toggle of `kod4` is one star more on the counter picture, and the
/// level end records the run and loads the next scene 2 s later. A part of the controller,
/// listed in its field list under these flat names; the controller reads the sensor.

#include <vector>

#include "host/assets.h"
#include "host/fields.h"
#include "host/ref.h"
#include "host/routine.h"

namespace tf {

class Component;
class Image;
class Store;

class HeroStars {
public:
    bool yildizboolbefore = false;    ///< the star toggle as last counted
    bool yildizboolafter = false;     ///< the star toggle as read this frame
    int yildizsayisi = 0;             ///< stars taken in this run
    Ref<Image> yildiz;                ///< star counter picture
    std::vector<SpriteName> sprites;  ///< star counter pictures by stars taken (0..3)
    /// The level end was reached (never cleared). Read by the final chapter.
    bool finishplace = false;
    int toplamyildizsayisi = 0;  ///< stars of the earlier levels, summed at start
    int geciciyildizsayisi = 0;  ///< this level's best star count at the level end

    /// "yildizboolbefore", "yildizboolafter", "yildizsayisi", "yildiz", "sprites".
    void describeCounter(Fields& f);
    /// "finishplace".
    void describeFinish(Fields& f);
    /// "toplamyildizsayisi", "geciciyildizsayisi".
    void describeTotals(Fields& f);

    /// At the start call: levels 1 … K − 2 of the highest unlocked level K, the total the
    /// level end compares with the final level's 35 stars, together with this level's best.
    void sumEarlierLevels(const Store& store);
    /// Each frame with the sensor's star toggle: a change is one star more.
    void count(bool toggle);
    /// The frame after the end was reached: records the run and, 2 s later, loads the next
    /// scene (or the menu, when the last ordinary level leaves the final one locked).
    void finishLevel(Component& owner);

private:
    Routine next(Component& owner);
};

}  // namespace tf
