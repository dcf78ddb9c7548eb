#pragma once
/// The banner of a finished level, on the level's canvas. When the hero reaches the
/// finish, the next scene loads 2 s later (`anakarakterkontrol`); in those seconds this
/// shows the level's name, the stars taken in this run and the level's best so far, this
/// run's time and the level's best time, and plays the star sound once (only while
/// "soundon" is 1).
///
/// It only reads: the finish and the stars come from `anakarakterkontrol` on the object
/// "anakarakter", the best from the level's star record in the store (the hero writes
/// it). A scene without that hero (a canvas on its own) shows nothing. A star taken
/// after the finish still counts, as it does for the record. The times come from the
/// level's clock (`LevelTimer`) on the same object; without one the time lines stay
/// hidden.
///
/// Calls: start (the record the run began with), lateFrame (after the hero's frame call
/// has seen the finish).

#include <string>
#include <vector>

#include "host/assets.h"
#include "host/component.h"
#include "host/lookup.h"
#include "host/registry.h"

namespace tf {

class anakarakterkontrol;

class AudioSource;
class Image;
class TextLabel;

class LevelCompleteBanner : public Component {
    TF_COMPONENT(LevelCompleteBanner)

public:
    void describe(Fields& f) override;
    void start() override;
    void lateFrame() override;
    void textsChanged() override;

    /// The level's name in English ("First steps"); each level gives its own. Shown
    /// when `levelNameKey` is empty or not in the player's text table.
    std::string levelName;
    /// The key of the level's name in the text tables ("level.2.name").
    std::string levelNameKey;
    /// The banner, inactive until the finish.
    Ref<Object> panel;
    Ref<TextLabel> nameText;
    /// Stars of this run and the level's best (this run included), as star pictures.
    Ref<Image> runStars;
    Ref<Image> bestStars;
    /// Shown when this run beat the record the level had when the run began.
    Ref<Object> newBest;
    /// "Time 1:23.45" and "Best time 1:20.00" (level_canvas.json); hidden without a time.
    Ref<TextLabel> runTime;
    Ref<TextLabel> bestTime;
    /// Shown when this run set the level's best time.
    Ref<Object> newBestTime;
    /// Star pictures by count: 0 none, 1, 2 and 3 stars.
    std::vector<SpriteName> starPictures;
    ClipName starSound;
    /// Plays `starSound` once when the banner comes up.
    Ref<AudioSource> sound;

private:
    Lookup<anakarakterkontrol> hero_{"anakarakter"};
    /// The picture for `count` stars, or null for a count without one.
    const SpriteName* picture(int count) const;
    void show(Image& image, int count) const;
    void showName();
    void showTimes();

    bool shown = false;
    /// The level's star record when this run began.
    int recordAtStart = 0;
};

}  // namespace tf
