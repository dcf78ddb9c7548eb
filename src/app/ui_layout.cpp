#include "app/ui_layout.h"

#include <cmath>

#include "host/game.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace tf {

Vec2 WidgetFrame::drawnSize() const {
    return {std::abs(size.x * scale.x), std::abs(size.y * scale.y)};
}

bool WidgetFrame::contains(Vec2 p) const {
    if (!shown()) return false;
    const Vec2 half = drawnSize() * 0.5f;
    return std::abs(p.x - center.x) <= half.x && std::abs(p.y - center.y) <= half.y;
}

WidgetFrame widgetFrame(const Object* o) {
    if (!o) return {};
    WidgetFrame parent = widgetFrame(o->parent());
    const Vec3 ls = o->localScale();
    const UiRect* ui = o->ui();
    if (!ui) {
        // A plain container: only its scale counts.
        parent.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
        return parent;
    }
    const Vec3 lp = o->localPosition();
    const Vec2 local{(ui->anchor.x - 0.5f) * parent.size.x + ui->offset.x + lp.x,
                     (ui->anchor.y - 0.5f) * parent.size.y + ui->offset.y + lp.y};
    WidgetFrame f;
    f.center = {parent.center.x + local.x * parent.scale.x,
                parent.center.y + local.y * parent.scale.y};
    f.size = ui->size;
    f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    return f;
}

bool widgetShown(const Object& o) {
    return o.ui() && !o.removing() && o.activeInHierarchy() && widgetFrame(&o).shown();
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

Object* buttonAt(const Scene& s, Vec2 p) {
    const std::vector<Object*> all = widgetsInDrawOrder(s);
    const Object* dialog = openDialog(s);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Object* o = *it;
        if (!reachable(*o, dialog)) continue;
        const bool target = o->button() || (o->image() && o->image()->enabled);
        if (!target || !widgetFrame(o).contains(p)) continue;
        for (Object* b = o; b; b = b->parent())
            if (b->button()) return b;
        return nullptr;
    }
    return nullptr;
}

}  // namespace tf
