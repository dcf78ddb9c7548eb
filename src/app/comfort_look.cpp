#include "app/comfort_look.h"

#include <array>
#include <string_view>

namespace tf {

namespace {

// The pictures that have a shaped version (made by tools/artgen from assets/src).
constexpr std::array<std::string_view, 5> kShaped{"ui/wizard", "ui/crow", "ui/wolf", "props/spikes",
                                                  "props/lava"};

struct Mark {
    std::string_view prefix;  ///< every picture of the form starts so
    const char* mark;
};
constexpr std::array<Mark, 3> kMarks{{{"hero/wizard_", "props/mark_circle"},
                                      {"hero/crow_", "props/mark_triangle"},
                                      {"hero/wolf_", "props/mark_diamond"}}};

}  // namespace

std::string shapedSprite(const std::string& sprite) {
    for (const std::string_view s : kShaped)
        if (sprite == s) return sprite + "_shapes";
    return sprite;
}

const char* formMark(const std::string& sprite) {
    for (const Mark& m : kMarks)
        if (std::string_view(sprite).starts_with(m.prefix)) return m.mark;
    return nullptr;
}

}  // namespace tf
