#pragma once
/// Vectors and colours shared by the host and the game. World units throughout;
/// angles are degrees because scene files and the game's rules speak in degrees.

#include <algorithm>
#include <cmath>

namespace tf {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    /// Unit vector, or zero when the length is 0.00001 or less.
    Vec2 normalized() const {
        const float l = length();
        return l > 0.00001f ? Vec2{x / l, y / l} : Vec2{};
    }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        const float l = length();
        return l > 0.00001f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
};

/// Red, green, blue, alpha, each 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    constexpr bool operator==(const Color&) const = default;
};

/// Linear interpolation; t is clamped to 0..1 like the engines the game was designed on.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

/// Moves from a toward b by at most maxDelta, never overshooting.
inline Vec3 moveTowards(Vec3 a, Vec3 b, float maxDelta) {
    const Vec3 d = b - a;
    const float dist = d.length();
    if (dist <= maxDelta || dist == 0.0f) return b;
    return a + d * (maxDelta / dist);
}
inline Vec2 moveTowards(Vec2 a, Vec2 b, float maxDelta) {
    const Vec2 d = b - a;
    const float dist = d.length();
    if (dist <= maxDelta || dist == 0.0f) return b;
    return a + d * (maxDelta / dist);
}

}  // namespace tf
