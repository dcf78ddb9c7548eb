/*
 * Turns SDL events into presses on the game's widgets, raw key states and the horizontal axis.
 * `handle` sorts the events: mouse and finger positions become UI coordinates and go to the
 * pointer methods, which find the button under them, while key and pad names are looked up in the
 * key map, whose actions press a widget as a finger would. What is held is remembered by pointer
 * id, name and action, so that a release reaches what the press reached. `beforeFrame` then
 * derives the axis from the held names, so it belongs after the frame's events and before the
 * game's frame.
 */
#include "app/desktop_input.h"

#include <algorithm>

#include "app/ui_layout.h"
#include "host/game.h"
#include "host/input.h"
#include "host/object.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace tf {

namespace {
// Half of the axis range of a signed 16-bit value; the stick counts as pushed only beyond it, so
// 16384 itself is still neutral.
constexpr Sint16 kStickHalfWay = 16384;
// Finger ids are masked to 47 bits and so never negative, which keeps the mouse's entry in
// `pointers_` apart from theirs.
constexpr long long kMousePointer = -1;

bool listed(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
}  // namespace

DesktopInput::DesktopInput(Game& game, KeyMap map) : game_(game), map_(std::move(map)) {}

// `runDesktop` declares the output before the loop that owns this object, so the pads are closed
// before SDL shuts down.
DesktopInput::~DesktopInput() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
}

// True means the event's type belongs to input, even when the event itself was dropped; only other
// types give false. With a window 400 wide and an output 800 wide, a mouse x of 100 becomes 200
// before `toUi`; a window size of 0 leaves it unscaled.
bool DesktopInput::handle(const SDL_Event& e, const Viewport& vp, int windowW, int windowH,
                          int outputW, int outputH) {
    // Kept because key and pad presses look up their widgets with it too, though they carry no
    // position.
    screen_ = vp.ui;
    // The mouse comes in window coordinates, which a high-density screen (a phone's
    // browser, a HiDPI desktop) has fewer of than output pixels.
    const float toOutputX =
        windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1;
    const float toOutputY =
        windowH > 0 ? static_cast<float>(outputH) / static_cast<float>(windowH) : 1;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events as well; their mouse copies are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            const Vec2 p = vp.toUi(static_cast<float>(e.button.x) * toOutputX,
                                   static_cast<float>(e.button.y) * toOutputY);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                pointerDown(kMousePointer, p);
            else
                pointerUp(kMousePointer, p);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            // Touchpads report fingers too, in pad coordinates: only screens are fingers.
            if (SDL_GetTouchDeviceType(e.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return true;
            // Fingers come as fractions of the window.
            const Vec2 p = vp.toUi(e.tfinger.x * static_cast<float>(outputW),
                                   e.tfinger.y * static_cast<float>(outputH));
            // Finger ids are small numbers per device; the mouse uses −1.
            const long long id = static_cast<long long>(e.tfinger.fingerId) & 0x7fffffffffffLL;
            if (e.type == SDL_FINGERDOWN)
                pointerDown(id, p);
            else
                pointerUp(id, p);
            return true;
        }
        case SDL_MOUSEMOTION:
            // Only a held left button drags; touches move as fingers.
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                pointerDrag(kMousePointer, vp.toUi(static_cast<float>(e.motion.x) * toOutputX,
                                                   static_cast<float>(e.motion.y) * toOutputY));
            return true;
        case SDL_FINGERMOTION:
            if (SDL_GetTouchDeviceType(e.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return true;
            // Masked as on the press, or the finger's entry would not be found.
            pointerDrag(static_cast<long long>(e.tfinger.fingerId) & 0x7fffffffffffLL,
                        vp.toUi(e.tfinger.x * static_cast<float>(outputW),
                                e.tfinger.y * static_cast<float>(outputH)));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats its down event but is released once; counting the repeats would
            // keep the action's count above zero after the release.
            if (e.key.repeat) return true;
            const std::string name = SDL_GetKeyName(e.key.keysym.sym);
            if (name.empty()) return true;
            if (e.type == SDL_KEYDOWN)
                keyDown(name);
            else
                keyUp(name);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, while in the removal event it is an instance id,
            // hence the different lookup there.
            if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(p);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* p = SDL_GameControllerFromInstanceID(e.cdevice.which);
            if (p) {
                // Taken off the list before closing, so the destructor does not close it a second
                // time.
                std::erase(pads_, p);
                SDL_GameControllerClose(p);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* n = SDL_GameControllerGetStringForButton(
                static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (!n) return true;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                padDown(n);
            else
                padUp(n);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
            // The stick acts as two buttons. Motion events come in streams, so each side is
            // compared with `padHeld_` and only a change counts: going from 0 to -20000 presses
            // `stickleft`, and -18000 after that does nothing.
            const bool left = e.caxis.value<-kStickHalfWay, right = e.caxis.value> kStickHalfWay;
            for (auto [name, on] : {std::pair{"stickleft", left}, std::pair{"stickright", right}}) {
                const bool held = padHeld_.count(name) != 0;
                if (on && !held) padDown(name);
                if (!on && held) padUp(name);
            }
            return true;
        }
        default:
            return false;
    }
}

void DesktopInput::pointerDown(long long id, Vec2 ui) {
    // The touch controls come back before the touch is tested against them.
    game_.input().setKeysInUse(false);
    Scene* s = game_.scene();
    // The entry is made even when no button is hit: `pointerDrag` ignores ids without one, and a
    // finger put down beside the controls may still slide onto one.
    std::weak_ptr<Object>& held = pointers_[id];
    held.reset();
    if (!s) return;
    if (Object* b = buttonAt(*s, ui, screen_)) {
        game_.pointerDown(*b);
        held = b->weak_from_this();
        // Where the finger took hold of it, so the button keeps that grip as it moves.
        if (b->button() && b->button()->draggable) drag(*b, ui);
    }
}

// The button is let go wherever the pointer lifts, but clicked only if the pointer is still over
// it, so sliding off before lifting cancels the click.
void DesktopInput::pointerUp(long long id, Vec2 ui) {
    const auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    const auto w = it->second.lock();
    pointers_.erase(it);
    if (!w) return;  // the scene it was pressed in has ended
    game_.pointerUp(*w);
    Scene* s = game_.scene();
    if (s && buttonAt(*s, ui, screen_) == w.get()) game_.pointerClick(*w);
}

// A draggable button follows the pointer, and one without `slideIn` keeps its press wherever the
// pointer goes. Otherwise the press moves along: from one `slideIn` button to the next, the first
// gets its release, without a click, before the second gets its press.
void DesktopInput::pointerDrag(long long id, Vec2 ui) {
    const auto it = pointers_.find(id);
    if (it == pointers_.end()) return;  // not down
    const auto held = it->second.lock();
    if (held && held->button() && held->button()->draggable) {
        drag(*held, ui);
        return;
    }
    if (held && held->button() && !held->button()->slideIn) return;
    Scene* s = game_.scene();
    Object* under = s ? buttonAt(*s, ui, screen_) : nullptr;
    // Other buttons count as empty ground here, so sliding over them presses nothing.
    if (under && !under->button()->slideIn) under = nullptr;
    if (under == held.get()) return;  // still on the same control: no second press
    if (held) game_.pointerUp(*held);
    // The entry stays but holds nothing, so the finger can slide onto a control again later.
    it->second.reset();
    if (!under) return;
    game_.pointerDown(*under);
    it->second = under->weak_from_this();
}

void DesktopInput::drag(Object& b, Vec2 ui) {
    // Top-level widgets are anchored in the safe area: the drag is told in its terms.
    const WidgetFrame safe = screen_.safe();
    // Measured from the safe area's low corner: with centre (110, 50) and size (200, 100) that
    // corner is (10, 0), and a pointer at (60, 25) is passed on as (50, 25).
    game_.pointerDrag(b, ui - (safe.center - safe.size * 0.5f), safe.size);
}

void DesktopInput::keyDown(const std::string& name) {
    game_.input().setKeysInUse(true);
    Key k;
    if (keyFromName(name, k)) game_.input().pressKey(k);
    keysHeld_.insert(name);
    for (const KeyAction& a : map_.actions)
        if (listed(a.keys, name)) press(a);
}

void DesktopInput::keyUp(const std::string& name) {
    Key k;
    if (keyFromName(name, k)) game_.input().releaseKey(k);
    // A release can come without a noted press, since the desktop loop holds presses back under an
    // overlay and `releaseAll` forgets them. Passing it on would lower the count of an action
    // another key still holds.
    if (!keysHeld_.erase(name)) return;
    for (const KeyAction& a : map_.actions)
        if (listed(a.keys, name)) release(a);
}

void DesktopInput::padDown(const std::string& name) {
    if (!padHeld_.insert(name).second) return;
    game_.input().setKeysInUse(true);
    for (const KeyAction& a : map_.actions) {
        if (!listed(a.pad, name)) continue;
        press(a);
        // A pad button has no raw key of its own, so the keys listed in the action's `input` are
        // pressed in its place.
        for (const std::string& raw : a.input) {
            Key k;
            if (keyFromName(raw, k)) game_.input().pressKey(k);
        }
    }
}

void DesktopInput::padUp(const std::string& name) {
    if (!padHeld_.erase(name)) return;
    for (const KeyAction& a : map_.actions) {
        if (!listed(a.pad, name)) continue;
        release(a);
        for (const std::string& raw : a.input) {
            Key k;
            if (keyFromName(raw, k)) game_.input().releaseKey(k);
        }
    }
}

void DesktopInput::press(const KeyAction& a) {
    // Two keys of one action held together press the control once.
    if (++actionHeld_[a.name] != 1) return;
    actionWidget_.erase(a.name);
    Scene* s = game_.scene();
    if (!s) return;
    if (Object* w = actionWidget(*s, a, screen_)) {
        game_.pointerDown(*w);
        actionWidget_[a.name] = w->weak_from_this();
    }
}

// Only the last of an action's held keys lets go: with two down the count goes from 2 to 1 and
// nothing happens, then to 0 and the widget is released. The click follows without a position
// test, as a key has none.
void DesktopInput::release(const KeyAction& a) {
    int& n = actionHeld_[a.name];
    if (n == 0 || --n != 0) return;
    const auto it = actionWidget_.find(a.name);
    if (it == actionWidget_.end()) return;
    const auto w = it->second.lock();
    actionWidget_.erase(it);
    if (!w) return;
    game_.pointerUp(*w);
    game_.pointerClick(*w);
}

void DesktopInput::beforeFrame() {
    const auto held = [&](std::initializer_list<const char*> keys,
                          std::initializer_list<const char*> pad) {
        for (const char* k : keys)
            if (keysHeld_.count(k)) return true;
        for (const char* p : pad)
            if (padHeld_.count(p)) return true;
        return false;
    };
    const bool right = held({"Right", "D"}, {"dpright", "stickright"});
    const bool left = held({"Left", "A"}, {"dpleft", "stickleft"});
    // Opposite directions held together cancel out: 1 - 1 gives 0.
    game_.input().setAxis("Horizontal", (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f));
}

void DesktopInput::releaseAll() {
    // A lifted finger, not a tap: no clicks.
    for (auto& [id, w] : pointers_)
        if (const auto o = w.lock()) game_.pointerUp(*o);
    pointers_.clear();
    for (auto& [name, w] : actionWidget_)
        if (const auto o = w.lock()) game_.pointerUp(*o);
    actionWidget_.clear();
    actionHeld_.clear();
    // The names are needed to release the raw keys, so the set is cleared only afterwards. A key
    // still physically down has to be pressed anew, because its repeats are dropped.
    for (const std::string& name : keysHeld_) {
        Key k;
        if (keyFromName(name, k)) game_.input().releaseKey(k);
    }
    keysHeld_.clear();
    padHeld_.clear();
}

}  // namespace tf
