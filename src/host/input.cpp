/*
 * Merges two sources of input: the state the front end feeds and the holds of on-screen buttons.
 * Holds live in maps of their own, counted for keys and summed for axes, so letting go of a button
 * leaves a key held on the keyboard as it is. Key names are looked up in both directions by a scan
 * of one table.
 */
#include "host/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tf {

namespace {
// The size has to match the rows: a larger one would leave null names at the end, which
// keyFromName would compare with a string.
constexpr std::array<std::pair<Key, const char*>, 45> kKeyNames{{
    {Key::Escape, "Escape"},
    {Key::Space, "Space"},
    {Key::Return, "Return"},
    {Key::Tab, "Tab"},
    {Key::Backspace, "Backspace"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::A, "A"},
    {Key::B, "B"},
    {Key::C, "C"},
    {Key::D, "D"},
    {Key::E, "E"},
    {Key::F, "F"},
    {Key::G, "G"},
    {Key::H, "H"},
    {Key::I, "I"},
    {Key::J, "J"},
    {Key::K, "K"},
    {Key::L, "L"},
    {Key::M, "M"},
    {Key::N, "N"},
    {Key::O, "O"},
    {Key::P, "P"},
    {Key::Q, "Q"},
    {Key::R, "R"},
    {Key::S, "S"},
    {Key::T, "T"},
    {Key::U, "U"},
    {Key::V, "V"},
    {Key::W, "W"},
    {Key::X, "X"},
    {Key::Y, "Y"},
    {Key::Z, "Z"},
    {Key::N0, "0"},
    {Key::N1, "1"},
    {Key::N2, "2"},
    {Key::N3, "3"},
    {Key::N4, "4"},
    {Key::N5, "5"},
    {Key::N6, "6"},
    {Key::N7, "7"},
    {Key::N8, "8"},
    {Key::N9, "9"},
}};
}  // namespace

const char* keyName(Key k) {
    for (const auto& [key, name] : kKeyNames)
        if (key == k) return name;
    return nullptr;
}

bool keyFromName(const std::string& name, Key& out) {
    for (const auto& [key, n] : kKeyNames)
        if (name == n) {
            out = key;
            return true;
        }
    return false;
}

float Input::axis(const std::string& name) const {
    const auto it = axes_.find(name);
    const auto held = axisHolds_.find(name);
    const float v =
        (it == axes_.end() ? 0.0f : it->second) + (held == axisHolds_.end() ? 0.0f : held->second);
    // Clamped after adding, so opposite inputs cancel: fed 1 and held −1 give 0, while fed 1 and
    // held 1 stay at 1.
    return std::clamp(v, -1.0f, 1.0f);
}

void Input::holdKey(Key k) {
    // Goes into this frame's set directly; beginFrame replaces that set, so a hold made before it
    // would lose its key-down.
    down_.insert(k);
    ++keyHolds_[k];
}

void Input::letGoKey(Key k) {
    const auto it = keyHolds_.find(k);
    if (it == keyHolds_.end()) return;
    // The entry must go at zero because keyHeld only tests whether it exists.
    if (--it->second <= 0) keyHolds_.erase(it);
}

void Input::letGoAxis(const std::string& name, float v) {
    const auto it = axisHolds_.find(name);
    if (it == axisHolds_.end()) return;
    it->second -= v;
    // Fractions added and taken away again need not come back to exactly 0.
    if (std::fabs(it->second) < 1e-5f) axisHolds_.erase(it);
}

void Input::letGoHolds() {
    keyHolds_.clear();
    axisHolds_.clear();
}

}  // namespace tf
