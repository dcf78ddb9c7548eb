/*
 * Tells whether a new frame would look the same as another: the clip and the number of steps are
 * compared first, then the steps pair by pair in drawing order, up to the first difference.
 */
#include "app/draw_list.h"

#include <cmath>

namespace tf {

namespace {
// With the limit at 1/256, about 0.0039, 100 and 100.003 are near but 100 and 100.005 are not.
bool near(float a, float b) {
    return std::abs(a - b) <= kUnseenShift;
}
}  // namespace

bool DrawStep::looksLike(const DrawStep& o) const {
    // Cheapest and most likely to differ first: a moving sprite changes `dst`.
    return kind == o.kind && near(dst.x, o.dst.x) && near(dst.y, o.dst.y) && near(dst.w, o.dst.w) &&
           near(dst.h, o.dst.h) && colour.r == o.colour.r && colour.g == o.colour.g &&
           colour.b == o.colour.b && colour.a == o.colour.a && texture == o.texture &&
           src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h &&
           std::abs(angle - o.angle) <= kUnseenShift && near(centre.x, o.centre.x) &&
           near(centre.y, o.centre.y) && flip == o.flip && textSize == o.textSize && text == o.text;
}

bool DrawList::looksLike(const DrawList& o) const {
    // The equal sizes also keep `o.steps[i]` below in range.
    if (clip.x != o.clip.x || clip.y != o.clip.y || clip.w != o.clip.w || clip.h != o.clip.h ||
        steps.size() != o.steps.size())
        return false;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (!steps[i].looksLike(o.steps[i])) return false;
    return true;
}

}  // namespace tf
