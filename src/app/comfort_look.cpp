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
    FormMark mark;
};
// The drops keep clear of the head in the form's standing, running and jumping pictures.
constexpr std::array<Mark, 3> kMarks{{{"hero/wizard_", {"props/mark_circle", 0}},
                                      {"hero/crow_", {"props/mark_triangle", 0.3f}},
                                      {"hero/wolf_", {"props/mark_diamond", 0.3f}}}};

}  // namespace

std::string shapedSprite(const std::string& sprite) {
    for (const std::string_view s : kShaped)
        if (sprite == s) return sprite + "_shapes";
    return sprite;
}

FormMark formMark(const std::string& heroSprite) {
    for (const Mark& m : kMarks)
        if (std::string_view(heroSprite).starts_with(m.prefix)) return m.mark;
    return {};
}

}  // namespace tf
