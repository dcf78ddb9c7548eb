/*
 * Edits a touch layout on preview controls, keeping an in-memory copy in step with the store.
 * open() loads the copy, each change updates both it and the store, and show() places the preview,
 * the pick mark and the texts from the copy. A drag runs through grab(), drag() and drop(): drag()
 * moves only the widget, and drop() puts the result into the layout. Until then a call to show()
 * would set the widget back to its last kept place.
 */
#include "progress/ControlsPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/game.h"
#include "host/log.h"
#include "host/scene.h"
#include "host/store.h"
#include "host/widgets.h"
#include "progress/Settings.h"
#include "progress/store_keys.h"
#include "progress/text_keys.h"

namespace tf {

TF_REGISTER_COMPONENT(ControlsPage);

namespace {

using namespace progress;

/// How far the pick mark shows around the picked control, reference pixels.
constexpr float kMarkMargin = 10;
/// A finger that moves less than this (reference pixels) taps: the control stays put.
constexpr float kSlip = 8;

/// Field names for the layout the page keeps, made once (the field list wants texts
/// that outlive it).
struct LayoutFieldNames {
    LayoutFieldNames() {
        for (std::size_t i = 0; i < kControlNames.size(); ++i) {
            const std::string c = kControlNames[i];
            moved[i] = "layout." + c + ".moved";
            anchor[i] = "layout." + c + ".anchor";
            offset[i] = "layout." + c + ".offset";
            scale[i] = "layout." + c + ".scale";
            homeAnchor[i] = "homes." + c + ".anchor";
            homeOffset[i] = "homes." + c + ".offset";
        }
    }
    std::array<std::string, kControlCount> moved, anchor, offset, scale, homeAnchor, homeOffset;
};

const LayoutFieldNames& fieldNames() {
    // Built on the first call and kept for the rest of the run, so the c_str() pointers that
    // describe() hands out stay valid.
    static const LayoutFieldNames names;
    return names;
}

std::string onOff(const TextTable& words, bool on) {
    return words.format(on ? text::kSwitchOn : text::kSwitchOff);
}

}  // namespace

void ControlsPage::describe(Fields& f) {
    f("page", page, FieldUse::Required);
    f("preview", preview, FieldUse::Required);
    f("pickMark", pickMark, FieldUse::Required);
    f("sizeText", sizeText, FieldUse::Required);
    f("opacityText", opacityText, FieldUse::Required);
    f("mirrorText", mirrorText, FieldUse::Required);
    f("batteryText", batteryText, FieldUse::Required);
    f("picked", picked, FieldUse::State);
    f("held", held, FieldUse::State);
    f("grabbed", grabbed, FieldUse::State);
    f("grabCentre", grabCentre, FieldUse::State);
    f("grabOffset", grabOffset, FieldUse::State);
    f("moved", moved, FieldUse::State);
    f("battery", battery, FieldUse::State);
    f("layout.scale", layout.scale, FieldUse::State);
    f("layout.opacity", layout.opacity, FieldUse::State);
    f("layout.mirror", layout.mirror, FieldUse::State);
    const LayoutFieldNames& n = fieldNames();
    for (std::size_t i = 0; i < kControlNames.size(); ++i) {
        ControlSetting& c = layout.controls[i];
        f(n.moved[i].c_str(), c.moved, FieldUse::State);
        f(n.anchor[i].c_str(), c.place.anchor, FieldUse::State);
        f(n.offset[i].c_str(), c.place.offset, FieldUse::State);
        f(n.scale[i].c_str(), c.scale, FieldUse::State);
        f(n.homeAnchor[i].c_str(), homes[i].anchor, FieldUse::State);
        f(n.homeOffset[i].c_str(), homes[i].offset, FieldUse::State);
    }
    f.op("open", [this] { open(); });
    f.op("close", [this] { close(); });
    f.op("grab", [this](int i) { grab(i); });
    f.op("drag", [this](int i) { drag(i); });
    f.op("drop", [this](int i) { drop(i); });
    f.op("pickAll", [this] { pickAll(); });
    f.op("resize", [this](int step) { resize(step); });
    f.op("fade", [this](int step) { fade(step); });
    f.op("mirrorSwitch", [this] { mirrorSwitch(); });
    f.op("batterySwitch", [this] { batterySwitch(); });
    f.op("reset", [this] { reset(); });
}

std::string ControlsPage::where() const {
    return scene().name() + ": " + object().path() + ": ControlsPage";
}

// Searches by name, so the scene may list the preview in any order. An index of -1 gives null,
// which markPicked() relies on, and a returned object is sure to have a ui().
Object* ControlsPage::control(int i) const {
    if (i < 0 || i >= kControlCount) return nullptr;
    for (const Ref<Image>& r : preview) {
        Object* o = r.object();
        if (o && o->ui() && o->name == kControlNames[static_cast<std::size_t>(i)]) return o;
    }
    return nullptr;
}

void ControlsPage::start() {
    for (std::size_t n = 0; n < preview.size(); ++n) {
        Object* o = preview[n].object();
        const int i = o ? controlIndex(o->name) : -1;
        // A null object has already become -1, so the first test also guards o->ui().
        if (i < 0 || !o->ui()) {
            log().write(where() + ": preview[" + std::to_string(n) +
                        "] is not a control the player can place");
            continue;
        }
        // This has to happen before show() moves the controls, or a place the player chose would
        // be taken for the scene's own.
        homes[static_cast<std::size_t>(i)] = homePlace(*o);
    }
}

void ControlsPage::open() {
    const Settings settings(store(), log(), where());
    layout = settings.touchLayout();
    battery = settings.batterySaver();
    // Leftovers of an earlier visit are dropped, including a drag that was cut off by close().
    picked = -1;
    held = -1;
    grabbed = moved = false;
    page->setActive(true);
    show();
}

void ControlsPage::close() {
    // With nothing held, a drag or drop that still arrives is ignored. An unfinished move is not
    // stored, and the next open() puts the control back.
    held = -1;
    page->setActive(false);
}

void ControlsPage::show() {
    for (int i = 0; i < kControlCount; ++i) {
        Object* o = control(i);
        if (!o) continue;
        showControl(*o, shownPlace(layout, homes, i), shownScale(layout, i), shownAlpha(layout));
    }
    // Comes after the loop because the mark copies the place and scale the control has just been
    // given.
    markPicked();
    showTexts();
}

void ControlsPage::textsChanged() {
    // Only the words depend on the language. Calling show() here would also pull a control being
    // dragged back to its kept place.
    showTexts();
}

void ControlsPage::showTexts() {
    const TextTable& words = game().texts();
    // This flag also guards the indexing below, since picked is -1 when every control is picked.
    const bool all = picked < 0;
    const int size = all ? layout.scale : layout.controls[static_cast<std::size_t>(picked)].scale;
    sizeText->text =
        all ? words.format(text::kControlsSizeAll, {{"percent", std::to_string(size)}})
            : words.format(
                  text::kControlsSizeOne,
                  {{"control",
                    words.format(text::kControlShownNames[static_cast<std::size_t>(picked)])},
                   {"percent", std::to_string(size)}});
    opacityText->text =
        words.format(text::kControlsOpacity, {{"percent", std::to_string(layout.opacity)}});
    mirrorText->text =
        words.format(text::kControlsMirror, {{"state", onOff(words, layout.mirror)}});
    batteryText->text = words.format(text::kControlsBattery, {{"state", onOff(words, battery)}});
}

void ControlsPage::markPicked() {
    Object& mark = *Ref<Object>(pickMark);
    const Object* c = control(picked);
    mark.setActive(c != nullptr);
    if (!c || !mark.ui()) return;
    UiRect& m = *mark.ui();
    m.anchor = c->ui()->anchor;
    m.offset = c->ui()->offset;
    // The absolute value keeps the mark's size positive should a control be flipped by a negative
    // scale.
    const float s = std::abs(c->localScale().x);
    // The margin is added after scaling, so it looks the same at every size: a control 100 wide at
    // scale 1.2 gets a mark 120 + 20 = 140 wide.
    m.size = c->ui()->size * s + Vec2{2 * kMarkMargin, 2 * kMarkMargin};
}

void ControlsPage::grab(int i) {
    if (!control(i)) return;
    held = picked = i;
    grabbed = moved = false;
    show();
}

void ControlsPage::drag(int i) {
    Object* o = control(i);
    // Only the control taken by grab() may move; events for another index are dropped.
    if (held != i || !o || !o->button()) return;
    const Button& b = *o->button();
    UiRect& ui = *o->ui();
    const Vec2 screen = b.dragScreen;
    if (!grabbed) {
        // The first drag (from the window, the press itself) fixes where on the control
        // the finger holds it.
        grabbed = true;
        grabCentre = centreOf({ui.anchor, ui.offset}, screen);
        // Keeps the finger on the same spot of the control: with the centre at 300 and the finger
        // at 310 the offset is -10, so a finger at 350 puts the centre at 340.
        grabOffset = grabCentre - b.dragAt;
    }
    // The whole control stays on the screen.
    const float half = std::abs(o->localScale().x) / 2;
    const auto within = [](float v, float halfSize, float length) {
        // A control as large as the screen or larger is centred, because std::clamp needs its
        // lower bound to be no greater than its upper one.
        return halfSize * 2 >= length ? length / 2 : std::clamp(v, halfSize, length - halfSize);
    };
    const Vec2 want = b.dragAt + grabOffset;
    const Vec2 c{within(want.x, ui.size.x * half, screen.x),
                 within(want.y, ui.size.y * half, screen.y)};
    // The slip test ends once the control has moved, so it can still be set down close to where it
    // started.
    if (!moved && (c - grabCentre).length() < kSlip) return;
    moved = true;
    // The anchor can change during a drag, so it is written together with the offset that belongs
    // to it.
    const ControlPlace p = placeAt(c, screen);
    ui.anchor = p.anchor;
    ui.offset = p.offset;
    markPicked();
}

void ControlsPage::drop(int i) {
    Object* o = control(i);
    if (held != i || !o) return;
    held = -1;
    if (moved) {
        // The index to store under comes back with the place and need not be i, so the store and
        // the layout copy below both use k.
        const auto [k, stored] = storedPlace(layout, i, {o->ui()->anchor, o->ui()->offset});
        writeControlPlace(store(), k, stored);
        ControlSetting& c = layout.controls[static_cast<std::size_t>(k)];
        c.moved = true;
        c.place = stored;
    }
    grabbed = moved = false;
    show();
}

void ControlsPage::pickAll() {
    picked = -1;
    show();
}

void ControlsPage::resize(int step) {
    // A reference into the layout, so the clamped value lands in the page's copy as well as in the
    // store.
    int& percent =
        picked < 0 ? layout.scale : layout.controls[static_cast<std::size_t>(picked)].scale;
    // Steps stop at the limits: from 195 a step of 10 gives 200, not 205.
    percent = std::clamp(percent + step, kMinScale, kMaxScale);
    writeControlScale(store(), picked, percent);
    show();
}

void ControlsPage::fade(int step) {
    layout.opacity = std::clamp(layout.opacity + step, kMinOpacity, kMaxOpacity);
    Settings(store(), log(), where()).write(kControlsOpacitySetting, layout.opacity);
    show();
}

void ControlsPage::mirrorSwitch() {
    // Only the flag changes. The kept places stay as they are, and show() works out the swapped
    // ones from them.
    layout.mirror = !layout.mirror;
    Settings(store(), log(), where()).setMirror(layout.mirror);
    show();
}

void ControlsPage::batterySwitch() {
    battery = !battery;
    Settings(store(), log(), where()).setBatterySaver(battery);
    show();
}

void ControlsPage::reset() {
    resetTouchLayout(store());
    // The copy goes back to its defaults along with the store, so no reading is needed before
    // show(). The page's battery flag is left as it is.
    layout = TouchLayout{};
    picked = -1;
    show();
}

}  // namespace tf
