/*
 * Works out where widgets lie and which of them are shown, drawn or touched. Frames are computed
 * afresh on every call by walking up to the root and applying each ancestor on the way back down,
 * so nothing here can go stale. Drawing order is a depth-first walk of the scene; the searches for
 * the open dialog and for the button under a pointer read that same list backwards, so what is
 * drawn last is found first.
 */
#include "app/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "host/game.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace tf {

Vec2 WidgetFrame::drawnSize() const {
    // A negative scale mirrors a widget but must not give it a negative size, or `contains` would
    // never match.
    return {std::abs(size.x * scale.x), std::abs(size.y * scale.y)};
}

bool WidgetFrame::contains(Vec2 p) const {
    if (!shown()) return false;
    const Vec2 half = drawnSize() * 0.5f;
    return std::abs(p.x - center.x) <= half.x && std::abs(p.y - center.y) <= half.y;
}

WidgetFrame UiScreen::whole() const {
    WidgetFrame f;
    f.center = {width / 2, kUiHeight / 2};
    f.size = {width, kUiHeight};
    return f;
}

WidgetFrame UiScreen::safe() const {
    WidgetFrame f;
    // Insets wider than the screen give an empty area rather than a negative one. With width 1600
    // and left 80, the area is 1520 wide and centred at 840.
    const float w = std::max(width - left - right, 0.0f);
    const float h = std::max(kUiHeight - top - bottom, 0.0f);
    f.center = {left + w / 2, bottom + h / 2};
    f.size = {w, h};
    return f;
}

namespace {

// The frame `o` lays its children out in; `onScreen` tells whether that is the screen
// itself (no widget above), where filling means the whole screen, not its safe part.
WidgetFrame frameOf(const Object* o, const UiScreen& screen, bool& onScreen) {
    onScreen = true;
    if (!o) return screen.safe();
    bool parentOnScreen = true;
    WidgetFrame parent = frameOf(o->parent(), screen, parentOnScreen);
    const Vec3 ls = o->localScale();
    const UiRect* ui = o->ui();
    if (!ui) {
        // A plain container: only its scale counts.
        onScreen = parentOnScreen;
        // The parent's centre and size pass through, so the container's own position has no effect
        // on its children.
        parent.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
        return parent;
    }
    onScreen = false;
    const Vec3 lp = o->localPosition();
    WidgetFrame f;
    f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    Vec2 local;
    if (ui->fill) {
        // A plain container keeps `parentOnScreen` true, so a filling widget inside a root canvas
        // still covers the insets.
        if (parentOnScreen) {
            const WidgetFrame whole = screen.whole();
            parent.center = whole.center;
            parent.size = whole.size;
        }
        local = {ui->offset.x + lp.x, ui->offset.y + lp.y};
        // When filling, the widget's size is added to the parent's: (-40, -40) on a 1280 × 720
        // screen gives 1240 × 680.
        f.size = parent.size + ui->size;
    } else {
        // Measured from the parent's centre: anchor x 1 and offset -50 in a parent 1280 wide,
        // centred at 640, give 590, so the centre lies at 1230 at scale 1.
        local = {(ui->anchor.x - 0.5f) * parent.size.x + ui->offset.x + lp.x,
                 (ui->anchor.y - 0.5f) * parent.size.y + ui->offset.y + lp.y};
        f.size = ui->size;
    }
    f.center = {parent.center.x + local.x * parent.scale.x,
                parent.center.y + local.y * parent.scale.y};
    return f;
}

}  // namespace

WidgetFrame widgetFrame(const Object* o, const UiScreen& screen) {
    bool onScreen = true;
    return frameOf(o, screen, onScreen);
}

bool widgetShown(const Object& o) {
    if (!o.ui() || o.removing() || !o.activeInHierarchy()) return false;
    // Only the scales decide, and they do not depend on the screen.
    for (const Object* p = &o; p; p = p->parent()) {
        const Vec3 s = p->localScale();
        if (s.x == 0 || s.y == 0) return false;
    }
    return true;
}

bool widgetDrawn(const Object& o) {
    if (!widgetShown(o)) return false;
    if (!o.scene().game().input().keysInUse()) return true;
    for (const Object* p = &o; p; p = p->parent())
        if (p->ui() && p->ui()->touchOnly) return false;
    return true;
}

namespace {
void collect(Object& o, std::vector<Object*>& out) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!o.activeSelf() || o.removing()) return;
    if (o.ui()) out.push_back(&o);
    for (Object* c : o.children()) collect(*c, out);
}
}  // namespace

std::vector<Object*> widgetsInDrawOrder(const Scene& s) {
    std::vector<Object*> out;
    for (const auto& o : s.objects())
        if (!o->parent()) collect(*o, out);
    return out;
}

const Object* openDialog(const Scene& s) {
    const std::vector<Object*> all = widgetsInDrawOrder(s);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->ui()->modal && widgetShown(**it)) return *it;
    return nullptr;
}

bool reachable(const Object& o, const Object* dialog) {
    if (!dialog) return true;
    for (const Object* a = &o; a; a = a->parent())
        if (a == dialog) return true;
    return false;
}

Object* buttonAt(const Scene& s, Vec2 p, const UiScreen& screen) {
    const std::vector<Object*> all = widgetsInDrawOrder(s);
    const Object* dialog = openDialog(s);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Object* o = *it;
        // Widgets outside the dialog are skipped rather than treated as hits, so they cannot cover
        // the dialog's own buttons.
        if (!reachable(*o, dialog)) continue;
        // Containers without a button or an enabled image let the pointer through to what lies
        // beneath. Widgets scaled to 0 fail `contains`, so they do too.
        const bool target = o->button() || (o->image() && o->image()->enabled);
        if (!target || !widgetFrame(o, screen).contains(p)) continue;
        for (Object* b = o; b; b = b->parent())
            if (b->button()) return b;
        // The search stops at the topmost hit even without a button; going on would press
        // something hidden behind it.
        return nullptr;
    }
    return nullptr;
}

}  // namespace tf
