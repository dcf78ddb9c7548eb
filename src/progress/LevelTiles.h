#pragma once
/// The level tiles of the main menu as the player reads them, beside `MenuKontrol`,
/// which decides which tiles open.
///
/// A padlock shows only over a tile that cannot be played. `MenuKontrol` shows every
/// padlock and hides those of the unlocked levels ("kacincilevel"), while the scene
/// opens the story intro's tile from the very first run, before the store unlocks
/// anything. The padlock over an open tile keeps its active flag (the menu's) and is
/// scaled away instead.
///
/// A tap on a locked tile answers: each padlock object carries a button (with an
/// invisible cover the size of its tile) bound to `lockedTap` with the tile's scene
/// index; the tile shakes and the hint says which level opens it.
///
/// Under the stars of each tile that has one the level's best time shows ("1:23.45",
/// best_times.h); a tile without one shows nothing there. The times are read at the
/// start call: the menu opens afresh after every level.
///
/// Calls: start (best times), frame (padlock pictures, the shake and the hint's time).

#include <vector>

#include "host/component.h"
#include "host/registry.h"

namespace tf {

class TextLabel;

class LevelTiles : public Component {
    TF_COMPONENT(LevelTiles)

public:
    void describe(Fields& f) override;
    void start() override;
    void frame() override;

    /// A tap on the padlock of the tile of scene `scene`: when that tile cannot be
    /// played, it shakes and the hint says "Finish level <scene − 1> first".
    void lockedTap(int scene);

    /// The tiles: child i is the button of the level in scene i + 1 ("leveller").
    Ref<Object> tiles;
    /// The padlocks: child i covers the tile of scene i + 1 ("kilitler").
    Ref<Object> locks;
    /// Says which level opens a locked tile; shown for `hintSeconds` after a tap.
    Ref<TextLabel> hint;
    /// The best times: child i, a text, under the stars of the tile of scene i + 1.
    Ref<Object> bestTimes;
    float hintSeconds = 2.5f;
    /// The shake: pixels to each side, and how long it lasts.
    float shakePixels = 12;
    float shakeSeconds = 0.4f;

private:
    /// Puts the shaken tile and its padlock back where the scene has them.
    void endShake();

    /// Seconds left of the hint and of the shake.
    float hintLeft = 0;
    float shakeLeft = 0;
    /// Child index of the shaking tile (−1 for none) and its resting x.
    int shaking = -1;
    float tileRestX = 0;
    float lockRestX = 0;
    /// The padlocks' scales as the scene gives them.
    std::vector<Vec3> restScales;
};

}  // namespace tf
