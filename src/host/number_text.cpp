#include "host/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tf {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// True when `t` is exactly: '-'? digits ('.' digits?)? | '-'? '.' digits, then an
// optional exponent with at least one digit.
bool decimalShape(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < t.size() && isDigit(t[j])) ++j, ++expDigits;
        // A bare 'e' is not part of the number, so the text does not end there.
        if (expDigits == 0) return false;
        i = j;
    }
    return i == t.size();
}

}  // namespace

bool parseDecimal(std::string_view text, double& out) {
    if (!decimalShape(text)) return false;
    // strtod needs a terminated string; the shape check already ruled out everything
    // it would read differently from from_chars (spaces, '+', hex, inf, nan). The game
    // never changes the C locale, so '.' is the decimal point.
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // Overflow, and underflow to zero of a number that is not zero, are out of range;
    // a subnormal result is a value like any other.
    if (std::isinf(v)) return false;
    if (errno == ERANGE && v == 0) {
        for (char c : copy) {
            if (c == 'e' || c == 'E') break;
            if (c >= '1' && c <= '9') return false;
        }
    }
    out = v;
    return true;
}

std::string shortestText(float v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    const std::string sign = std::signbit(v) ? "-" : "";
    if (v == 0) return sign + "0";

    // The fewest significant digits that read back as v (a float never needs more
    // than nine). printf's correctly rounded digits are the nearest candidate; when they
    // do not read back (next to a power of two the range that does is lopsided), the
    // neighbours one unit away in the last digit are tried, and the nearer one wins.
    const float a = std::fabs(v);
    char buf[48];
    std::string digits;
    int exponent = 0;
    for (int precision = 1; precision <= 9 && digits.empty(); ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(a));
        unsigned long long mantissa = 0;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (isDigit(*p)) mantissa = mantissa * 10 + static_cast<unsigned long long>(*p - '0');
        const int scale = (*p == 'e' ? std::atoi(p + 1) : 0) - (precision - 1);
        double bestDistance = 0;
        for (const int step : {0, -1, 1}) {
            if (step < 0 && mantissa == 0) continue;
            const unsigned long long m = mantissa + static_cast<unsigned long long>(step);
            std::snprintf(buf, sizeof buf, "%llue%d", m, scale);
            if (std::strtof(buf, nullptr) != a) continue;
            const double distance = std::fabs(std::strtod(buf, nullptr) - static_cast<double>(a));
            if (!digits.empty() && distance >= bestDistance) continue;
            digits = std::to_string(m);
            exponent = scale + static_cast<int>(digits.size()) - 1;
            bestDistance = distance;
            // Nothing is nearer than printf's own digits.
            if (step == 0) break;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int n = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific.append(".").append(digits, 1, std::string::npos);
    const int e = std::abs(exponent);
    scientific += exponent < 0 ? "e-" : "e+";
    if (e < 10) scientific += "0";
    scientific += std::to_string(e);

    std::string fixed;
    if (exponent >= 0) {
        if (n <= exponent + 1) {
            // A whole number is written with all its digits, as printf's %.0f does
            // ("240823472", not "240823470"); the length is the same either way.
            std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::fabs(v)));
            fixed = buf;
        } else {
            const auto whole = static_cast<std::size_t>(exponent + 1);
            fixed.assign(digits, 0, whole).append(".").append(digits, whole, std::string::npos);
        }
    } else {
        fixed.assign("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    }
    // The shorter form; fixed when they tie.
    std::string text = sign;
    text.append(fixed.size() <= scientific.size() ? fixed : scientific);
    return text;
}

}  // namespace tf
