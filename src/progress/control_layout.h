#pragma once
/// The player's touch layout of the level's on-screen controls: where each control sits,
/// how big, how opaque, and whether the sides are swapped for left-handed play. Kept in
/// the store under "controls." keys (store_keys.h); the menu's controls page writes it
/// (ControlsPage) and every level's controls read it at their start (ControlsLayout).
///
/// Places are kept the way `UiRect` places a widget: a point of the screen and the offset
/// of the control's centre from it, in reference pixels (720 high, y up). A control the
/// player moved keeps to the corner nearest to where it was dropped, so on a wider screen
/// it stays at the same distance from the same edges.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "host/math.h"

namespace tf {
class Log;
class Object;
class Store;
}  // namespace tf

namespace tf::progress {

inline constexpr int kControlCount = 7;
/// The controls a player may place, by object name (the same in the level controls and
/// in the page's preview); also the <c> of their store keys.
inline constexpr std::array<const char*, kControlCount> kControlNames{
    "left", "right", "jump", "attack", "wizard", "crow", "wolf"};

inline constexpr int kMinScale = 50;  ///< percent
inline constexpr int kMaxScale = 200;
inline constexpr int kMinOpacity = 20;  ///< percent; fainter controls could not be found
inline constexpr int kMaxOpacity = 100;
/// How far a stored centre may lie from its corner, reference pixels. A dropped control
/// keeps to its nearest corner, so it is at most half a screen away; these bounds leave
/// room for screens up to 20:9 and beyond.
inline constexpr int kMaxReachX = 1600;
inline constexpr int kMaxReachY = 720;

/// Index in `kControlNames`, −1 for any other name.
int controlIndex(std::string_view name);
/// The control that takes control `i`'s place when the sides are swapped: the two arrows
/// trade places, so the left arrow stays left of the right one; every other control
/// takes its own place's mirror image.
int mirrorPartner(int i);

struct ControlPlace {
    Vec2 anchor{};  ///< 0..1 of the screen, (0, 0) bottom left
    Vec2 offset{};  ///< of the centre from the anchor, reference pixels
    bool operator==(const ControlPlace&) const = default;
};

/// The same place seen in a mirror: the other side of the screen, the same height.
ControlPlace mirrored(const ControlPlace& p);
/// The centre of a place on a screen of `screen` reference pixels.
Vec2 centreOf(const ControlPlace& p, Vec2 screen);
/// The place of a centre at `c` on a screen of `screen` reference pixels: the corner
/// nearest to it, and the offset from that corner.
ControlPlace placeAt(Vec2 c, Vec2 screen);

struct ControlSetting {
    bool moved = false;  ///< false: the level's own place
    ControlPlace place;  ///< a corner and the offset from it, when moved
    int scale = 100;     ///< percent
};

struct TouchLayout {
    std::array<ControlSetting, kControlCount> controls{};
    int scale = 100;    ///< percent, every control
    int opacity = 100;  ///< percent
    bool mirror = false;
};

/// The stored layout. A value that is not a whole number or lies outside its range is
/// one log line (starting with `where`) and its default is used; for a moved control's
/// place that is the level's own place.
TouchLayout readTouchLayout(const Store& store, Log& log, const std::string& where);
/// Control `i` placed by the player at `place` (unmirrored), in one commit.
void writeControlPlace(Store& store, int i, const ControlPlace& place);
/// The size of control `i` alone, or of every control for `i` = −1, percent.
void writeControlScale(Store& store, int i, int percent);
/// Every layout key back to its default, in one commit. The battery saver is no layout
/// and stays.
void resetTouchLayout(Store& store);

/// Where control `i` is shown, given the level's own places `homes`.
ControlPlace shownPlace(const TouchLayout& l, const std::array<ControlPlace, kControlCount>& homes,
                        int i);
/// The stored setting that a drop of control `i` at the shown place `shown` changes: the
/// control whose place it is (its mirror partner when the sides are swapped) and that
/// place as stored, unmirrored.
std::pair<int, ControlPlace> storedPlace(const TouchLayout& l, int i, const ControlPlace& shown);
/// The size control `i` is drawn at, a factor: its own percent times the common one,
/// held within 50..200 %.
float shownScale(const TouchLayout& l, int i);
/// The alpha of the controls' images, 0.2..1.
float shownAlpha(const TouchLayout& l);

/// The level's own place of a control: what its `UiRect` says.
ControlPlace homePlace(const Object& control);
/// A place pushed inwards so that a control of `halfSize` (reference pixels, as drawn)
/// at a screen edge lies wholly on the screen; a place anchored between the edges stays.
ControlPlace keptOnScreen(const ControlPlace& p, Vec2 halfSize);
/// Puts a control where it is shown: its `UiRect` anchor and offset (kept on screen at
/// its size), its local scale (x and y; z kept), and its image's alpha.
void showControl(Object& control, const ControlPlace& place, float scale, float alpha);

}  // namespace tf::progress
