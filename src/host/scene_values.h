#pragma once
/// Readers of single values in scene data (numbers in a range, names, vectors, colours,
/// key names, one of a set of words). Each returns false with `err` = "expected ...,
/// got ..." and leaves the value as it was.

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "host/input.h"
#include "host/math.h"
#include "host/scene_json.h"

namespace tf::loading {

using json = nlohmann::json;

/// A closed range a number read from scene data must lie in.
struct Range {
    double lo, hi;
};
constexpr Range kFloatRange{-3.4e38, 3.4e38};
// Everything the physics takes is kept far inside float range, so that world poses,
// areas and weights made from it stay finite (a scale nests, an area is a square).
constexpr Range kCoordinateRange{-1e6, 1e6};  ///< positions, collider offsets (units)
constexpr Range kScaleRange{-1e5, 1e5};
constexpr Range kAngleRange{-1e6, 1e6};   ///< degrees
constexpr Range kExtentRange{-1e5, 1e5};  ///< collider sizes, radii, polygon points
constexpr Range kMassRange{1e-4, 1e6};    ///< kilograms
constexpr Range kGravityScaleRange{-1e3, 1e3};
constexpr Range kParallaxRange{0, 1};       ///< share of the camera's motion a layer follows
constexpr Range kVelocityRange{-1e5, 1e5};  ///< units per second
constexpr Range kDampingRange{0, 1e3};
// Touching colliders mix frictions as √(a·b) and keep the larger bounciness; a bounce
// above 1 would add speed at every touch.
constexpr Range kFrictionRange{0, 100};
constexpr Range kBouncinessRange{0, 1};
constexpr Range kAxisRange{-1, 1};
constexpr Range kUnitRange{0, 1};  ///< darkness, light strength

/// Keys that start with "_" are comments for the level designer and are skipped.
inline bool isComment(const std::string& key) {
    return !key.empty() && key[0] == '_';
}

std::string numberText(double d);
/// False with `err` set when `d` (read from `j`) lies outside `r`; NaN never lies inside.
bool inRange(const json& j, double d, Range r, std::string& err);
bool readBool(const json& j, bool& v, std::string& err);
bool readFloatIn(const json& j, float& v, Range r, std::string& err);
bool readFloat(const json& j, float& v, std::string& err);
bool readInt(const json& j, int& v, std::string& err);
bool readString(const json& j, std::string& v, std::string& err);
/// A key name ("Space", "R") or a list of them, as the input scripts name keys.
bool readKeys(const json& j, std::vector<Key>& v, std::string& err);
/// A name of an asset: a string, or null for none.
bool readName(const json& j, std::string& v, std::string& err);
/// `minN` to `maxN` numbers of `r` into `out`; `form` names the shape in error lines.
bool readFloats(const json& j, float* out, std::size_t minN, std::size_t maxN, const char* form,
                std::string& err, Range r = kFloatRange);
bool readVec2In(const json& j, Vec2& v, Range r, std::string& err);
bool readVec2(const json& j, Vec2& v, std::string& err);
/// [x, y] or [x, y, z]; z is 0 when left out.
bool readVec3In(const json& j, Vec3& v, Range r, std::string& err);
bool readVec3(const json& j, Vec3& v, std::string& err);
/// [r, g, b] or [r, g, b, a], each 0..1; alpha is 1 when left out.
bool readColor(const json& j, Color& v, std::string& err);

/// One of a fixed set of words ("box", "circle" ...), mapped to its value.
bool readChoice(const json& j, const std::vector<std::pair<const char*, int>>& choices, int& v,
                std::string& err);

}  // namespace tf::loading
