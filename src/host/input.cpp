#include "host/input.h"

#include <array>
#include <utility>

namespace tf {

namespace {
constexpr std::array<std::pair<Key, const char*>, 20> kKeyNames{{
    {Key::Escape, "Escape"}, {Key::Space, "Space"}, {Key::R, "R"},           {Key::E, "E"},
    {Key::T, "T"},           {Key::Y, "Y"},         {Key::Left, "Left"},     {Key::Right, "Right"},
    {Key::Up, "Up"},         {Key::Down, "Down"},   {Key::A, "A"},           {Key::D, "D"},
    {Key::W, "W"},           {Key::S, "S"},         {Key::Return, "Return"}, {Key::P, "P"},
    {Key::X, "X"},           {Key::N1, "1"},        {Key::N2, "2"},          {Key::N3, "3"},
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
    return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace tf
