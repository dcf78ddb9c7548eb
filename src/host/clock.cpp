/*
 * Converts between seconds since 1970 and the fixed text form, and reads the system time held to
 * the range that form can express. Formatting splits a moment into a day number and the seconds of
 * that day; parsing checks the shape, then the calendar, and builds the same sum again. The two
 * day and date conversions count years from March, which puts the leap day at the end of a year.
 */
#include "host/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace tf {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian), after H. Hinnant.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before: 2024-02-29 becomes day 365, the
    // last one, of year 2023.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 here. The -3 wraps as an unsigned value, and the sum wraps back to m - 3.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing. The last day of an era, 146096, gives 145999 / 365
    // = 399; a plain division by 365 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

bool leap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned daysIn(std::int64_t y, unsigned m) {
    static const unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

}  // namespace

std::string formatDateTime(UtcSeconds t) {
    std::int64_t days = t / 86400;
    std::int64_t rest = t % 86400;
    // Division truncates toward zero, so -1 gives day 0 and rest -1. The correction makes that day
    // -1 and 86399 s, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    std::int64_t y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02lld:%02lld:%02lld",
                  static_cast<long long>(y), m, d, static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return buf;
}

std::optional<UtcSeconds> parseDateTime(const std::string& text) {
    // Exactly "YYYY-MM-DD HH:MM:SS": 19 characters, digits where digits belong.
    if (text.size() != 19) return std::nullopt;
    static const char kShape[] = "dddd-dd-dd dd:dd:dd";
    for (std::size_t i = 0; i < 19; ++i) {
        const char c = text[i];
        if (kShape[i] == 'd' ? (c < '0' || c > '9') : c != kShape[i]) return std::nullopt;
    }
    auto num = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = 0; i < n; ++i) v = v * 10 + (text[at + i] - '0');
        return v;
    };
    const int y = num(0, 4), mo = num(5, 2), d = num(8, 2);
    const int h = num(11, 2), mi = num(14, 2), s = num(17, 2);
    // The month is tested first because daysIn indexes its table with m - 1.
    if (mo < 1 || mo > 12 || d < 1 || d > static_cast<int>(daysIn(y, mo))) return std::nullopt;
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    return daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 +
           h * 3600 + mi * 60 + s;
}

long long secondsSince(const Clock& clock, UtcSeconds moment) {
    const double d = clock.nowUtcExact() - static_cast<double>(moment);
    // A hair off a whole second (float frame times) still counts as that second.
    const double nearest = std::round(d);
    // So 59.99995 counts as 60, while 59.99 stays 59.
    return static_cast<long long>(std::abs(d - nearest) < 1e-4 ? nearest : std::trunc(d));
}

UtcSeconds SystemClock::nowUtc() const {
    using namespace std::chrono;
    const auto t = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    // A machine clock set before 1970 reads as 0.
    return std::clamp<UtcSeconds>(t, kFirstMoment, kLastMoment);
}

double SystemClock::nowUtcExact() const {
    using namespace std::chrono;
    const double t = duration<double>(system_clock::now().time_since_epoch()).count();
    return std::clamp(t, static_cast<double>(kFirstMoment), static_cast<double>(kLastMoment));
}

}  // namespace tf
