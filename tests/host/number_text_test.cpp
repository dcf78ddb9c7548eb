// Numbers written and read the same on every build: the desktop's std::to_chars and
// std::from_chars are the reference wherever this standard library has them.

#include "host/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace tf {
namespace {

TEST(NumberText, ShortestTextTable) {
    struct Case {
        float v;
        const char* text;
    };
    const Case cases[] = {
        {20, "20"},
        {1, "1"},
        {0.5f, "0.5"},
        {-2.25f, "-2.25"},
        {0, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {100000, "1e+05"},   // shorter than "100000"
        {123456, "123456"},  // a tie in length goes to the plain form
        {1e20f, "1e+20"},
        {240823472, "240823472"},  // whole numbers keep all their digits
        {0.001f, "0.001"},
        {0.0001f, "1e-04"},  // shorter than "0.0001"
        {0.00001f, "1e-05"},
        {0x1p-96f, "1.2621775e-29"},  // next to a power of two
        {0x1p-12f, "0.00024414062"},  // a tie between two neighbours
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortestText(c.v), c.text) << c.text;
}

TEST(NumberText, ParseDecimalTable) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"0", true, 0},        {"-1.5", true, -1.5},
        {"1.", true, 1},       {".5", true, 0.5},
        {"-.5", true, -0.5},   {"2e3", true, 2000},
        {"2E-3", true, 0.002}, {"1e+2", true, 100},
        {"00012", true, 12},   {"4.9e-324", true, 4.9e-324},
        {"", false, 0},        {"-", false, 0},
        {".", false, 0},       {"+1", false, 0},
        {" 1", false, 0},      {"1 ", false, 0},
        {"1e", false, 0},      {"1e+", false, 0},
        {"0x10", false, 0},    {"inf", false, 0},
        {"nan", false, 0},     {"1e400", false, 0},
        {"1e-400", false, 0},  {"1.2.3", false, 0},
        {"--1", false, 0},
    };
    for (const Case& c : cases) {
        double v = 12345;
        EXPECT_EQ(parseDecimal(c.text, v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
}

#if defined(__cpp_lib_to_chars)
// Many values and many strings, checked against the standard library's own answer.
TEST(NumberText, AgreesWithTheStandardLibrary) {
    std::mt19937 rng(7);
    auto reference = [](float f) {
        char b[64];
        const auto r = std::to_chars(b, b + sizeof b, f);
        return std::string(b, r.ptr);
    };
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isnan(f)) continue;  // the sign and payload of a NaN are not ours to match
        ASSERT_EQ(shortestText(f), reference(f)) << std::hexfloat << f;
    }
    for (int e = -149; e < 128; ++e) {
        const float p = std::ldexp(1.0f, e);
        for (const float f : {p, std::nextafter(p, 0.0f), std::nextafter(p, 1e38f)})
            ASSERT_EQ(shortestText(f), reference(f)) << std::hexfloat << f;
    }

    const char alphabet[] = "0123456789.-eE+x ";
    for (int i = 0; i < 100000; ++i) {
        std::string s;
        for (int n = 1 + static_cast<int>(rng() % 10); n > 0; --n)
            s += alphabet[rng() % (sizeof alphabet - 1)];
        double a = 0, b = 0;
        const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), a);
        const bool expected = ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(a);
        ASSERT_EQ(parseDecimal(s, b), expected) << '"' << s << '"';
        if (expected) {
            ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << '"' << s << '"';
        }
    }
}
#endif

}  // namespace
}  // namespace tf
