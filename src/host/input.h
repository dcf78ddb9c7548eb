#pragma once
/// Keyboard-side input as the game logic reads it: the raw axis "Horizontal" and the
/// keys that went down this frame. Touch on widgets goes through `Game::pointerDown`
/// and friends instead. The front end (window, headless script) feeds this; the game
/// logic only reads it.

#include <map>
#include <set>
#include <string>

namespace tf {

enum class Key {
    Escape,
    Space,
    R,
    E,
    T,
    Y,
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    S,
    Return,
    P,
    X,
    N1,
    N2,
    N3
};

/// "Escape", "Space", "R" ... as used by key maps and input scripts; nullptr if unknown.
const char* keyName(Key k);
bool keyFromName(const std::string& name, Key& out);

class Input {
public:
    /// The raw axis: −1, 0 or +1 ("Horizontal").
    float axis(const std::string& name) const;
    /// True in the frame in which the key went down.
    bool keyDown(Key k) const { return down_.count(k) != 0; }
    bool keyHeld(Key k) const { return held_.count(k) != 0; }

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

private:
    std::map<std::string, float> axes_;
    std::set<Key> down_;
    std::set<Key> pendingDown_;
    std::set<Key> held_;
};

}  // namespace tf
