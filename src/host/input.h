#pragma once
/// Keyboard-side input as the game logic reads it: the raw axis "Horizontal" and the
/// keys that went down this frame. Touch on widgets goes through `Game::pointerDown`
/// and friends instead. The front end (window, headless script) feeds this; the game
/// logic only reads it.

#include <map>
#include <set>
#include <string>

namespace tf {

/// The keyboard's keys, whatever a game makes of them: the letters, the digits, the
/// arrows and a few others. The key map (app) says which ones a game's actions use.
enum class Key {
    Escape,
    Space,
    Return,
    Tab,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    N0,
    N1,
    N2,
    N3,
    N4,
    N5,
    N6,
    N7,
    N8,
    N9
};

/// "Escape", "Space", "R" ... as used by key maps and input scripts; nullptr if unknown.
const char* keyName(Key k);
bool keyFromName(const std::string& name, Key& out);

class Input {
public:
    /// The raw axis: −1, 0 or +1 ("Horizontal"), plus what on-screen buttons hold
    /// (`holdAxis`), kept within −1 .. 1.
    float axis(const std::string& name) const;
    /// True in the frame in which the key went down.
    bool keyDown(Key k) const { return down_.count(k) != 0; }
    bool keyHeld(Key k) const { return held_.count(k) != 0 || keyHolds_.count(k) != 0; }
    /// This frame's key-downs from the keyboard alone, before the on-screen buttons add
    /// theirs (what the run record keeps: the buttons replay their own).
    const std::set<Key>& fedKeysDown() const { return down_; }
    /// The axis as the front end set it, without what on-screen buttons hold.
    float fedAxis(const std::string& name) const {
        const auto it = axes_.find(name);
        return it == axes_.end() ? 0.0f : it->second;
    }

    // Fed by the front end between frames.
    void setAxis(const std::string& name, float v) { axes_[name] = v; }
    void pressKey(Key k) {
        pendingDown_.insert(k);
        held_.insert(k);
    }
    void releaseKey(Key k) { held_.erase(k); }
    /// Called by the game at "input for this frame": keys pressed since the last frame
    /// become this frame's key-downs.
    void beginFrame() {
        down_.swap(pendingDown_);
        pendingDown_.clear();
    }

    // Held by on-screen buttons (`Button::holdKeys`, `Button::axis`). The game calls these
    // while it delivers a frame's input, after `beginFrame`, so a held key is a key-down
    // in that same frame. Holds are counted: two fingers on one button hold twice.
    void holdKey(Key k);
    void letGoKey(Key k);
    void holdAxis(const std::string& name, float v) { axisHolds_[name] += v; }
    void letGoAxis(const std::string& name, float v);
    /// Ends every hold (the scene whose buttons held them has ended).
    void letGoHolds();

    /// What the player used last, as the front end saw it: true from a key or gamepad
    /// press until the next touch or mouse click. Touch controls (`UiRect::touchOnly`)
    /// are not drawn meanwhile.
    bool keysInUse() const { return keysInUse_; }
    void setKeysInUse(bool on) { keysInUse_ = on; }

private:
    std::map<std::string, float> axes_;
    std::map<std::string, float> axisHolds_;
    std::set<Key> down_;
    std::set<Key> pendingDown_;
    std::set<Key> held_;
    std::map<Key, int> keyHolds_;
    bool keysInUse_ = false;
};

}  // namespace tf
