/*
 * Carries the touch layout between the store and the widgets. Reading checks each key on its own,
 * so one bad value costs only its own setting. Places are stored unmirrored; shownPlace applies
 * the swap of sides on the way to the screen and storedPlace undoes it for a dropped control.
 * showControl then writes the result into the widget, pushing it inwards if it would stick out.
 */
#include "progress/control_layout.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "host/log.h"
#include "host/object.h"
#include "host/store.h"
#include "host/widgets.h"
#include "progress/Settings.h"
#include "progress/store_keys.h"

namespace tf::progress {

namespace {

// Positions of the two arrows in kControlNames; reordering that list means changing these too.
constexpr int kLeft = 0;
constexpr int kRight = 1;

bool validIndex(int i) {
    return i >= 0 && i < kControlCount;
}

/// Reads an integer key of the layout. Absent: `fallback` without a word. A text or a
/// number outside lo..hi: one line naming the key, and nothing.
bool readChecked(const Store& s, Log& log, const std::string& where, const std::string& key, int lo,
                 int hi, const std::string& fallback, int& out) {
    // On every false return `out` is left untouched, so a caller sets its default in it
    // beforehand.
    if (!s.hasKey(key)) return false;
    const std::string text = s.getText(key);
    if (!text.empty()) {
        log.write(where + ": \"" + key + "\" holds the text \"" + text + "\", not a number; " +
                  fallback + " is used");
        return false;
    }
    const int v = s.getInt(key);
    if (v < lo || v > hi) {
        log.write(where + ": \"" + key + "\" = " + std::to_string(v) + " is outside " +
                  std::to_string(lo) + ".." + std::to_string(hi) + "; " + fallback + " is used");
        return false;
    }
    out = v;
    return true;
}

int readPercent(const Store& s, Log& log, const std::string& where, const std::string& key, int lo,
                int hi) {
    // This 100 survives when readChecked finds nothing usable.
    int v = 100;
    readChecked(s, log, where, key, lo, hi, "100", v);
    return v;
}

/// A moved control's place, or false (and at most one line) when it cannot be used.
bool readPlace(const Store& s, Log& log, const std::string& where, const std::string& name,
               ControlPlace& out) {
    const char* home = "the level's own place";
    int edgeX = 0, edgeY = 0, x = 0, y = 0;
    const std::string kx = controlKey(name, "edgeX"), ky = controlKey(name, "edgeY");
    // readChecked says nothing about an absent key, so a missing edge is reported here; when both
    // are missing the line names edgeX.
    if (!s.hasKey(kx) || !s.hasKey(ky)) {
        log.write(where + ": \"" + controlKey(name, "moved") + "\" is 1 but \"" +
                  (s.hasKey(kx) ? ky : kx) + "\" is missing; " + home + " is used");
        return false;
    }
    if (!readChecked(s, log, where, kx, 0, 1, home, edgeX)) return false;
    if (!readChecked(s, log, where, ky, 0, 1, home, edgeY)) return false;
    // The offset points inwards from its corner.
    const int loX = edgeX ? -kMaxReachX : 0, hiX = edgeX ? 0 : kMaxReachX;
    // A top edge takes offsets downwards only: edgeY 1 allows -720..0, edgeY 0 allows 0..720.
    const int loY = edgeY ? -kMaxReachY : 0, hiY = edgeY ? 0 : kMaxReachY;
    if (!readChecked(s, log, where, controlKey(name, "x"), loX, hiX, home, x)) return false;
    if (!readChecked(s, log, where, controlKey(name, "y"), loY, hiY, home, y)) return false;
    // Written only once all four numbers have passed, so a failed read never leaves half a place
    // behind.
    out.anchor = {static_cast<float>(edgeX), static_cast<float>(edgeY)};
    out.offset = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

}  // namespace

int controlIndex(std::string_view name) {
    for (int i = 0; i < kControlCount; ++i)
        if (name == kControlNames[static_cast<std::size_t>(i)]) return i;
    return -1;
}

int mirrorPartner(int i) {
    if (i == kLeft) return kRight;
    if (i == kRight) return kLeft;
    return i;
}

// Anchor (0, 0) with offset (120, 90) becomes anchor (1, 0) with offset (-120, 90). Mirroring
// twice gives the first place back, which storedPlace relies on.
ControlPlace mirrored(const ControlPlace& p) {
    return {{1 - p.anchor.x, p.anchor.y}, {-p.offset.x, p.offset.y}};
}

Vec2 centreOf(const ControlPlace& p, Vec2 screen) {
    return {p.anchor.x * screen.x + p.offset.x, p.anchor.y * screen.y + p.offset.y};
}

ControlPlace placeAt(Vec2 c, Vec2 screen) {
    ControlPlace p;
    // A centre exactly on a middle line goes to the right or top edge. On a 1280 by 720 screen,
    // (1100, 100) gets anchor (1, 0) and offset (-180, 100).
    p.anchor = {c.x < screen.x / 2 ? 0.0f : 1.0f, c.y < screen.y / 2 ? 0.0f : 1.0f};
    // Whole pixels: the store keeps integers, and what is shown is what is kept.
    p.offset = {std::round(c.x - p.anchor.x * screen.x), std::round(c.y - p.anchor.y * screen.y)};
    return p;
}

TouchLayout readTouchLayout(const Store& s, Log& log, const std::string& where) {
    TouchLayout l;
    l.scale = readSetting(s, log, where, kControlsScaleSetting);
    l.opacity = readSetting(s, log, where, kControlsOpacitySetting);
    l.mirror = readSetting(s, log, where, kControlsMirrorSetting) == 1;
    for (int i = 0; i < kControlCount; ++i) {
        const std::string name = kControlNames[static_cast<std::size_t>(i)];
        ControlSetting& c = l.controls[static_cast<std::size_t>(i)];
        c.scale = readPercent(s, log, where, controlKey(name, "scale"), kMinScale, kMaxScale);
        int moved = 0;
        readChecked(s, log, where, controlKey(name, "moved"), 0, 1, "0", moved);
        // The place keys are looked at only when moved is 1, so leftovers from before a reset are
        // neither used nor logged.
        c.moved = moved == 1 && readPlace(s, log, where, name, c.place);
    }
    return l;
}

void writeControlPlace(Store& s, int i, const ControlPlace& place) {
    assert(validIndex(i));
    if (!validIndex(i)) return;
    const std::string name = kControlNames[static_cast<std::size_t>(i)];
    // One transaction keeps the corner, the offset and the moved flag together; an offset paired
    // with another corner's edges would fall outside the range readPlace accepts.
    const Store::Transaction t(s);
    s.setInt(controlKey(name, "edgeX"), place.anchor.x > 0.5f ? 1 : 0);
    s.setInt(controlKey(name, "edgeY"), place.anchor.y > 0.5f ? 1 : 0);
    s.setInt(controlKey(name, "x"), static_cast<int>(std::lround(place.offset.x)));
    s.setInt(controlKey(name, "y"), static_cast<int>(std::lround(place.offset.y)));
    s.setInt(controlKey(name, "moved"), 1);
}

void writeControlScale(Store& s, int i, int percent) {
    assert(i == -1 || validIndex(i));
    const int v = std::clamp(percent, kMinScale, kMaxScale);
    if (i == -1)
        s.setInt(kControlsScale, v);
    else if (validIndex(i))
        s.setInt(controlKey(kControlNames[static_cast<std::size_t>(i)], "scale"), v);
}

// The edge and offset keys stay in the store; moved at 0 is enough to make the reader ignore them.
void resetTouchLayout(Store& s) {
    const Store::Transaction t(s);
    s.setInt(kControlsScale, 100);
    s.setInt(kControlsOpacity, 100);
    s.setInt(kControlsMirror, 0);
    for (const char* name : kControlNames) {
        s.setInt(controlKey(name, "moved"), 0);
        s.setInt(controlKey(name, "scale"), 100);
    }
}

ControlPlace shownPlace(const TouchLayout& l, const std::array<ControlPlace, kControlCount>& homes,
                        int i) {
    assert(validIndex(i));
    if (!validIndex(i)) return {};
    const auto placeOf = [&](int k) {
        const ControlSetting& c = l.controls[static_cast<std::size_t>(k)];
        return c.moved ? c.place : homes[static_cast<std::size_t>(k)];
    };
    // With the sides swapped, the left arrow takes the right arrow's place seen in the mirror, and
    // jump takes its own place mirrored.
    return l.mirror ? mirrored(placeOf(mirrorPartner(i))) : placeOf(i);
}

// The inverse of shownPlace: storing the returned place under the returned index makes control `i`
// appear where it was dropped.
std::pair<int, ControlPlace> storedPlace(const TouchLayout& l, int i, const ControlPlace& shown) {
    if (!l.mirror) return {i, shown};
    return {mirrorPartner(i), mirrored(shown)};
}

float shownScale(const TouchLayout& l, int i) {
    assert(validIndex(i));
    const int own = validIndex(i) ? l.controls[static_cast<std::size_t>(i)].scale : 100;
    // Whole-number percent, cut and then held in range: 75 and 75 give 56, while 150 and 150 give
    // 225, held at 200.
    const int percent = std::clamp(l.scale * own / 100, kMinScale, kMaxScale);
    return static_cast<float>(percent) / 100;
}

float shownAlpha(const TouchLayout& l) {
    return static_cast<float>(std::clamp(l.opacity, kMinOpacity, kMaxOpacity)) / 100;
}

ControlPlace homePlace(const Object& control) {
    const UiRect* ui = control.ui();
    assert(ui);
    // With asserts compiled out, a control without a rectangle gets the default place, the bottom
    // left corner with no offset.
    if (!ui) return {};
    return {ui->anchor, ui->offset};
}

ControlPlace keptOnScreen(const ControlPlace& p, Vec2 halfSize) {
    const auto inwards = [](float anchor, float offset, float half) {
        // Exact comparison is enough for corners, which are stored as 0 or 1. With half a width of
        // 50, an offset of -20 from the right edge becomes -50, and -180 stays.
        if (anchor == 0) return std::max(offset, half);
        if (anchor == 1) return std::min(offset, -half);
        return offset;
    };
    return {
        p.anchor,
        {inwards(p.anchor.x, p.offset.x, halfSize.x), inwards(p.anchor.y, p.offset.y, halfSize.y)}};
}

void showControl(Object& control, const ControlPlace& place, float scale, float alpha) {
    if (UiRect* ui = control.ui()) {
        // Half the size as drawn: a width of 200 at scale 1.5 reaches 150 to each side. The push
        // changes only the widget, so the stored place is kept and a smaller scale can bring the
        // control nearer the edge again.
        const ControlPlace p = keptOnScreen(place, ui->size * (scale / 2));
        ui->anchor = p.anchor;
        ui->offset = p.offset;
    }
    const Vec3 s = control.localScale();
    control.setLocalScale({scale, scale, s.z});
    if (Image* im = control.image()) im->color.a = alpha;
}

}  // namespace tf::progress
