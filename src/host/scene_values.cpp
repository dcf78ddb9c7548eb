/*
 * Turns single JSON values into C++ values, checking kind and range before a result is handed
 * over. The vector and colour readers fill a local buffer through readFloats, readChoice builds on
 * readString, and the float readers share inRange, so a number out of bounds is worded alike
 * wherever it stands. Results are assigned once the whole value has passed, so a caller can preset
 * a default and keep it on failure. readFloats itself is the exception: it writes as it goes and
 * may leave its output partly filled.
 */
#include "host/scene_values.h"

#include <iomanip>
#include <sstream>

namespace tf::loading {

// --- value readers: false with `err` = "expected ..., got ..." -----------------------

bool readBool(const json& j, bool& v, std::string& err) {
    if (!j.is_boolean()) {
        err = "expected true or false, got " + jsonKind(j);
        return false;
    }
    v = j.get<bool>();
    return true;
}

// Ten significant digits keep range bounds short and exact in messages: 1e-4 prints as 0.0001,
// where std::to_string would give 0.000100.
std::string numberText(double d) {
    std::ostringstream out;
    out << std::setprecision(10) << d;
    return out.str();
}

/// False with `err` set when `d` (read from `j`) lies outside `r`; NaN never lies inside.
bool inRange(const json& j, double d, Range r, std::string& err) {
    // Both ends count as inside. The test asks for "inside" because comparisons with NaN are
    // false; asking "below lo or above hi" would let NaN pass.
    if (d >= r.lo && d <= r.hi) return true;
    if (r.lo == kFloatRange.lo && r.hi == kFloatRange.hi)
        err = "number beyond float range (±3.4e38), got " + jsonText(j);
    else
        err = "expected a number from " + numberText(r.lo) + " to " + numberText(r.hi) + ", got " +
              jsonText(j);
    return false;
}

bool readFloatIn(const json& j, float& v, Range r, std::string& err) {
    if (!j.is_number()) {
        err = "expected a number, got " + jsonKind(j);
        return false;
    }
    const double d = j.get<double>();
    // Checked while still a double: converting a value such as 1e39 to float first would be
    // undefined behaviour.
    if (!inRange(j, d, r, err)) return false;
    v = static_cast<float>(d);
    return true;
}

bool readFloat(const json& j, float& v, std::string& err) {
    return readFloatIn(j, v, kFloatRange, err);
}

bool readInt(const json& j, int& v, std::string& err) {
    if (j.is_number_integer() || j.is_number_unsigned() || j.is_number_float()) {
        const double d = j.get<double>();
        // A float without a fraction counts as whole, so 3.0 is taken and 2.5 refused. The limit
        // sits just below INT_MAX (2147483647), which keeps the cast defined, and it also stops
        // infinity.
        if (d == std::floor(d) && std::fabs(d) < 2.1e9) {
            v = static_cast<int>(d);
            return true;
        }
        err = "expected a whole number, got " + jsonText(j);
        return false;
    }
    err = "expected a whole number, got " + jsonKind(j);
    return false;
}

bool readString(const json& j, std::string& v, std::string& err) {
    if (!j.is_string()) {
        err = "expected a string, got " + jsonKind(j);
        return false;
    }
    v = j.get<std::string>();
    return true;
}

/// A key name ("Space", "R") or a list of them, as the input scripts name keys.
bool readKeys(const json& j, std::vector<Key>& v, std::string& err) {
    // A lone value becomes a list of one, so the loop below checks both forms. An empty array
    // passes and yields no keys.
    const json list = j.is_array() ? j : json::array({j});
    std::vector<Key> keys;
    for (const json& k : list) {
        if (!k.is_string()) {
            err = "expected a key name or a list of them, got " + jsonKind(k);
            return false;
        }
        Key key{};
        if (!keyFromName(k.get<std::string>(), key)) {
            std::string known;
            // Stops at the first null from keyName, so the list of known names relies on Key
            // values running from 0 without gaps.
            for (int i = 0; const char* n = keyName(static_cast<Key>(i)); ++i)
                known += (known.empty() ? "" : ", ") + std::string(n);
            err = "unknown key " + jsonText(k) + " (known: " + known + ")";
            return false;
        }
        keys.push_back(key);
    }
    v = std::move(keys);
    return true;
}

/// A name of an asset: a string, or null for none.
bool readName(const json& j, std::string& v, std::string& err) {
    if (j.is_null()) {
        // Null succeeds and overwrites the old name with an empty one, whereas readString refuses
        // null.
        v.clear();
        return true;
    }
    if (!j.is_string()) {
        err = "expected a name (string) or null, got " + jsonKind(j);
        return false;
    }
    v = j.get<std::string>();
    return true;
}

bool readFloats(const json& j, float* out, std::size_t minN, std::size_t maxN, const char* form,
                std::string& err, Range range) {
    // `out` needs room for maxN floats. Elements beyond the array's length are not touched, which
    // is how callers supply defaults for parts left out.
    if (!j.is_array() || j.size() < minN || j.size() > maxN) {
        err = std::string("expected ") + form + ", got " +
              (j.is_array() ? "an array of " + std::to_string(j.size()) : jsonKind(j));
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            err = std::string("expected ") + form + ", got " + jsonKind(j[i]) + " at [" +
                  std::to_string(i) + "]";
            return false;
        }
        const double d = j[i].get<double>();
        if (!inRange(j[i], d, range, err)) {
            // Adds the zero-based position to the message inRange has just written.
            err += " at [" + std::to_string(i) + "]";
            return false;
        }
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool readVec2In(const json& j, Vec2& v, Range r, std::string& err) {
    float f[2] = {0, 0};
    if (!readFloats(j, f, 2, 2, "[x, y]", err, r)) return false;
    v = {f[0], f[1]};
    return true;
}

bool readVec2(const json& j, Vec2& v, std::string& err) {
    return readVec2In(j, v, kFloatRange, err);
}

/// [x, y] or [x, y, z]; z is 0 when left out.
bool readVec3In(const json& j, Vec3& v, Range r, std::string& err) {
    float f[3] = {0, 0, 0};
    if (!readFloats(j, f, 2, 3, "[x, y, z]", err, r)) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

bool readVec3(const json& j, Vec3& v, std::string& err) {
    return readVec3In(j, v, kFloatRange, err);
}

/// [r, g, b] or [r, g, b, a], each 0..1; alpha is 1 when left out.
bool readColor(const json& j, Color& v, std::string& err) {
    // The preset 1 in the last place is the default alpha: [0.2, 0.4, 0.6] leaves f[3] as it is.
    float f[4] = {1, 1, 1, 1};
    if (!readFloats(j, f, 3, 4, "[r, g, b, a]", err)) return false;
    for (float x : f)
        if (x < 0 || x > 1) {
            err = "colour values run from 0 to 1, got " + jsonText(j);
            return false;
        }
    v = {f[0], f[1], f[2], f[3]};
    return true;
}

bool readChoice(const json& j, const std::vector<std::pair<const char*, int>>& choices, int& v,
                std::string& err) {
    std::string s;
    if (!readString(j, s, err)) return false;
    // Words must match exactly, including case; with duplicates the first entry wins.
    for (const auto& [word, value] : choices)
        if (s == word) {
            v = value;
            return true;
        }
    std::string list;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The last word is joined with "or": three choices read "a, b or c", two read "a or b".
        if (i > 0) list += i + 1 == choices.size() ? " or " : ", ";
        list += choices[i].first;
    }
    err = "expected " + list + ", got \"" + s + "\"";
    return false;
}

}  // namespace tf::loading
