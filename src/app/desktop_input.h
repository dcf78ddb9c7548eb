#pragma once
/// Turns SDL's mouse, touch, keyboard and gamepad events into the game's input: each
/// pointer (every finger, and the mouse) is delivered as down and up to the button it
/// went down on, and a click when it is lifted over that button; its moves drag a
/// draggable button it holds (the controls page), and a pointer sliding over the pad
/// controls (`Button::slideIn`) releases the one it leaves and presses the one it
/// reaches; keys and gamepad buttons press the on-screen controls the key map names;
/// the raw keyboard feeds `tf::Input` (axis "Horizontal", key-downs). Which the player
/// used last, touch or keys, goes to `Input::setKeysInUse`.

#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/key_map.h"
#include "app/viewport.h"

namespace tf {

class Game;
class Object;

class DesktopInput {
public:
    DesktopInput(Game& game, KeyMap map);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    /// Handles one event. `vp` is in output pixels (what the renderer draws); the window's
    /// size in its own coordinates and in output pixels, which differ on a high-density
    /// screen, map the mouse and the fingers onto it. False for events that are not input.
    bool handle(const SDL_Event& e, const Viewport& vp, int windowW, int windowH, int outputW,
                int outputH);
    /// The widgets' screen pointers are hit-tested on (`handle` takes it from its viewport).
    void setScreen(const UiScreen& screen) { screen_ = screen; }
    /// Pointer presses at reference pixels of that screen, for a front end without SDL
    /// events (tests).
    void pointerDown(long long id, Vec2 ui);
    void pointerUp(long long id, Vec2 ui);
    /// A held pointer moved to `ui`: a draggable button it holds is dragged there
    /// (`Game::pointerDrag`; its press is a drag at the point pressed, too). Otherwise it
    /// leaves a pad control it slid off (up, no click) and presses the pad control it
    /// slid onto; a pointer held by another kind of button stays with it.
    void pointerDrag(long long id, Vec2 ui);
    /// Presses and releases of a key map action by key name ("Left", "Space").
    void keyDown(const std::string& sdlKeyName);
    void keyUp(const std::string& sdlKeyName);
    void padDown(const std::string& padName);
    void padUp(const std::string& padName);
    /// Sets the axis "Horizontal" from what is held; called once before each frame.
    void beforeFrame();
    /// Lifts every pointer, key and pad button (the window lost focus).
    void releaseAll();

private:
    void press(const KeyAction& a);
    /// Tells the draggable `b` the pointer holding it is at `ui`.
    void drag(Object& b, Vec2 ui);
    void release(const KeyAction& a);

    Game& game_;
    KeyMap map_;
    UiScreen screen_;
    /// Every pointer that is down, with the button it presses (none: empty).
    std::map<long long, std::weak_ptr<Object>> pointers_;
    std::map<std::string, int> actionHeld_;
    std::map<std::string, std::weak_ptr<Object>> actionWidget_;
    std::set<std::string> keysHeld_;
    std::set<std::string> padHeld_;
    std::vector<SDL_GameController*> pads_;
};

}  // namespace tf
