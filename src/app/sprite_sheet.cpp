/*
 * Reads a sheet description strictly where a mistake would cut the wrong pixels and leniently
 * elsewhere: a bad image, frame list or rect refuses the whole file, while an unusable pivot or
 * scale takes a fallback. Defaults pass from the built-in values to the sheet, and from the sheet
 * to each frame. The result is built in a local and moved out at the end, so `out` is unchanged on
 * failure.
 */
#include "app/sprite_sheet.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "host/scene_json.h"

namespace tf {

namespace {

using json = nlohmann::json;

// Larger than any picture SDL could load, small enough that sums of two stay in an int.
constexpr json::number_integer_t kMaxPixel = 65536;

Vec2 pair(const json* j, Vec2 fallback) {
    if (!j || !j->is_array() || j->size() != 2 || !(*j)[0].is_number() || !(*j)[1].is_number())
        return fallback;
    const float x = (*j)[0].get<float>(), y = (*j)[1].get<float>();
    // A number such as 1e39 is valid JSON but infinite as a float, so it is tested after the
    // conversion.
    if (!std::isfinite(x) || !std::isfinite(y)) return fallback;
    return {x, y};
}

const json* member(const json& j, const char* key) {
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

float perUnit(const json* j, float fallback) {
    if (!j || !j->is_number()) return fallback;
    const float v = j->get<float>();
    return std::isfinite(v) && v > 0 ? v : fallback;
}

bool pixel(const json& j, int& out) {
    if (!j.is_number_integer()) return false;
    // A value too large for the signed type wraps to a negative one and is refused below. A
    // decimal such as 1.0 was already refused above.
    const auto v = j.get<json::number_integer_t>();
    if (v < 0 || v > kMaxPixel) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

bool parseSheetFile(const std::string& text, SheetFile& out, std::string& error) {
    json doc;
    if (!parseJsonText(text, "", doc, error)) return false;
    const json* image = doc.is_object() ? member(doc, "image") : nullptr;
    const json* frames = doc.is_object() ? member(doc, "frames") : nullptr;
    if (!image || !image->is_string() || !frames || !frames->is_object()) {
        error = "expected {\"image\": FILE, \"frames\": {...}}";
        return false;
    }
    SheetFile s;
    s.image = image->get<std::string>();
    s.pixelsPerUnit = perUnit(member(doc, "pixelsPerUnit"), 100.0f);
    s.pivot = pair(member(doc, "pivot"), s.pivot);
    for (auto it = frames->begin(); it != frames->end(); ++it) {
        const json& f = *it;
        const json* r = f.is_object() ? member(f, "rect") : nullptr;
        SheetFrame fr;
        if (!r || !r->is_array() || r->size() != 4 || !pixel((*r)[0], fr.src.x) ||
            !pixel((*r)[1], fr.src.y) || !pixel((*r)[2], fr.src.w) || !pixel((*r)[3], fr.src.h)) {
            error = "frame \"" + it.key() + "\": rect is [x, y, w, h], whole pixels from 0 to " +
                    std::to_string(kMaxPixel);
            return false;
        }
        // Relies on the sheet's own pivot and scale having been read before this loop.
        fr.pivot = pair(member(f, "pivot"), s.pivot);
        fr.pixelsPerUnit = perUnit(member(f, "pixelsPerUnit"), s.pixelsPerUnit);
        s.frames[it.key()] = fr;
    }
    out = std::move(s);
    return true;
}

}  // namespace tf
