/*
 * Writes a recorded run as input script text and reads a run's header back. writeRunScript walks
 * the frames with one forward index into the inputs, takes each frame's start from FrameClock and
 * asks eventTime for a decimal that lands in that frame. runHeaderLines gives lines without "# ",
 * writeRunScript puts it on, and parseRunHeader looks for it. Lengths and axis values are written
 * so that they read back as the same float.
 */
#include "host/run_record.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace tf {

namespace {

// The headless runner's slack: an event fires before the first frame starting at or
// after its time less this.
constexpr double kSlack = 1e-9;

// Frame starts as the headless runner counts them: every 1/60 s from the end of the
// last frame whose length a `frame` event set.
class FrameClock {
public:
    // Counted from the base instead of adding 1/60 each time, so rounding errors do not pile up:
    // frame 90 after no odd frames starts at 90 / 60 = 1.5.
    double start() const { return base_ + static_cast<double>(i_ - baseFrame_) / 60; }
    /// Past frame `i_`, which lasted `length` and was written down as `written` (what the
    /// runner reads back as the frame's length, when it is not 1/60 s).
    void next(float length, double written) {
        // The same exact comparison decides in writeRunScript whether a `frame` line is written;
        // the two must agree.
        if (length != kScriptFrame) {
            // start() still needs the old baseFrame_, so the base moves first. If frame 3 starts
            // at 0.05 and lasts 0.05, the base becomes 0.1 and frame 4 counts from there.
            base_ = start() + written;
            baseFrame_ = i_ + 1;
        }
        ++i_;
    }

private:
    double base_ = 0;
    long long baseFrame_ = 0;
    long long i_ = 0;
};

// "1.500" becomes "1.5" and "2.000" becomes "2". Text without a point is returned as it is, or
// "100" would shrink to "1".
std::string trimmed(std::string s) {
    if (s.find('.') == std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The shortest decimal time that fires in the frame starting at `start`, and not in the
// one before (which started at `before`).
std::string eventTime(double start, double before) {
    // With start 1/60 and before 0, three digits round to 0.017, which is too late; one unit less
    // gives 0.016, which lies between the limits and is returned.
    for (int digits = 3; digits <= 9; ++digits) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.*f", digits, start);
        double t = std::strtod(buf, nullptr);
        if (t > start + kSlack) {
            t -= std::pow(10.0, -digits);
            std::snprintf(buf, sizeof buf, "%.*f", digits, t);
            t = std::strtod(buf, nullptr);
        }
        // A time at or below the previous start would fire a frame early. With starts 0.0162 and
        // 0.0166, 0.016 fails here and the next round finds 0.0166. A negative `before` marks the
        // first frame, which has no lower limit.
        if (t <= start + kSlack && (before < 0 || t > before + kSlack)) return trimmed(buf);
    }
    char buf[40];
    // Reached when no time of up to nine decimals fits between the limits; 17 significant digits
    // read back as this very double.
    std::snprintf(buf, sizeof buf, "%.17g", start);
    return buf;
}

std::string quoted(const std::string& path) {
    const bool plain = path.find_first_of(" \t\"#") == std::string::npos && !path.empty();
    return plain ? path : "\"" + path + "\"";
}

// The shortest decimal that reads back as the same float, the way the script's reader
// reads it (as a double, then made a float).
std::string number(float v) {
    // 0.02f stops at the first digit with "0.02". Nine significant digits are enough for any
    // finite float, so the last fallback is left for NaN, which equals nothing.
    char buf[40];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (static_cast<float>(std::strtod(buf, nullptr)) == v) return buf;
    }
    std::snprintf(buf, sizeof buf, "%.17g", static_cast<double>(v));
    return buf;
}

}  // namespace

std::vector<std::string> runHeaderLines(const RunHeader& h) {
    std::string run = "run level=" + std::to_string(h.level) +
                      " frames=" + std::to_string(h.frames) + " steps=" + std::to_string(h.steps) +
                      " ms=" + std::to_string(h.ms) + " seed=" + std::to_string(h.seed) +
                      " fixedStep=" + number(h.fixedStep);
    // Pairs are joined by commas without spaces, as in "layersOff=8-9,10-10", because the parser
    // splits the line into words at white space.
    for (std::size_t i = 0; i < h.layersOff.size(); ++i)
        run += (i == 0 ? " layersOff=" : ",") + std::to_string(h.layersOff[i].first) + "-" +
               std::to_string(h.layersOff[i].second);
    std::string settings = "settings";
    for (const auto& [key, value] : h.settings) settings += " " + key + "=" + std::to_string(value);
    return {"Three Forms run", run, settings};
}

namespace {

// The entire text must be the number: "12x", an empty text and a value too large for T are
// refused. `out` may already be changed on refusal, as with the 12 of "12x".
template <class T>
bool whole(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits "key=value" words of one header line.
std::vector<std::pair<std::string, std::string>> pairs(const std::string& line) {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream words(line);
    std::string w;
    while (words >> w) {
        const std::size_t eq = w.find('=');
        // Splits at the first '=' only; a word without one becomes a key with an empty value.
        out.emplace_back(w.substr(0, eq), eq == std::string::npos ? "" : w.substr(eq + 1));
    }
    return out;
}

}  // namespace

// Works on a local header and moves it to `out` at the very end, so a failed parse leaves the
// caller's header untouched.
bool parseRunHeader(std::string_view script, RunHeader& out, std::string& error) {
    RunHeader h;
    bool sawRun = false, sawTitle = false;
    std::istringstream lines{std::string(script)};
    std::string line;
    for (int n = 1; std::getline(lines, line) && n <= 20; ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("# ", 0) != 0) break;  // the header is the first comment lines
        const std::string body = line.substr(2);
        if (body == "Three Forms run") sawTitle = true;
        const bool isRun = body.rfind("run ", 0) == 0, isSettings = body.rfind("settings", 0) == 0;
        if (!isRun && !isSettings) continue;
        // 4 and 8 are the lengths of "run " and "settings", the prefixes tested above.
        for (const auto& [key, value] : pairs(body.substr(isRun ? 4 : 8))) {
            bool ok = true;
            if (isSettings) {
                int v = 0;
                ok = key.rfind("settings.", 0) == 0 && whole(value, v);
                if (ok) h.settings.emplace_back(key, v);
            } else if (key == "level") {
                ok = whole(value, h.level) && h.level >= 0;
            } else if (key == "frames") {
                ok = whole(value, h.frames) && h.frames > 0 &&
                     h.frames <= static_cast<long long>(kMaxRecordedFrames);
            } else if (key == "steps") {
                ok = whole(value, h.steps) && h.steps >= 0;
            } else if (key == "ms") {
                ok = whole(value, h.ms) && h.ms >= 0;
            } else if (key == "seed") {
                ok = whole(value, h.seed);
            } else if (key == "layersOff") {
                std::istringstream pairsText(value);
                std::string pair;
                while (ok && std::getline(pairsText, pair, ',')) {
                    const std::size_t dash = pair.find('-');
                    int a = -1, b = -1;
                    // "-1-2" is refused too: the first dash is at 0, which leaves an empty first
                    // number.
                    ok = dash != std::string::npos &&
                         whole(std::string_view(pair).substr(0, dash), a) &&
                         whole(std::string_view(pair).substr(dash + 1), b) && a >= 0 && b >= 0 &&
                         a < 32 && b < 32;
                    if (ok) h.layersOff.emplace_back(a, b);
                }
            } else if (key == "fixedStep") {
                char* end = nullptr;
                const std::string v(value);
                const double step = std::strtod(v.c_str(), &end);
                // The range test also turns away "nan", since its comparisons are false.
                ok = !v.empty() && end == v.c_str() + v.size() && step >= 0.001 && step <= 0.1;
                h.fixedStep = static_cast<float>(step);
            }  // words of later versions are left alone
            if (!ok) {
                error = "line " + std::to_string(n) + ": \"" + key + "=" + value + "\" is not a " +
                        (isSettings ? "setting" : "run") + " value";
                return false;
            }
        }
        sawRun = sawRun || isRun;
    }
    if (!sawTitle || !sawRun) {
        error = "no \"# Three Forms run\" header with a \"# run level=...\" line";
        return false;
    }
    // A level or frame count left out still has its default, -1 or 0, and is caught here. The
    // other keys may be missing and keep their defaults.
    if (h.level < 0 || h.frames <= 0) {
        error = "the \"# run\" line needs level= and frames=";
        return false;
    }
    out = std::move(h);
    return true;
}

// Expects the inputs sorted by frame, since `next` never goes back. Frames beyond those recorded
// are not written.
std::string writeRunScript(const RunRecord& r, long long frames,
                           const std::vector<std::string>& header) {
    std::string out;
    for (const std::string& h : header) out += "# " + h + "\n";

    const auto& in = r.inputs;
    std::size_t next = 0;
    FrameClock clock;
    double before = -1;
    const long long n = std::min<long long>(frames, static_cast<long long>(r.frames.size()));
    for (long long f = 0; f < n; ++f) {
        const float length = r.frames[static_cast<std::size_t>(f)];
        const double start = clock.start();
        std::string at;  // made once, for the first line of this frame
        // Frames that write no timed line skip the search for a time; all timed lines of one frame
        // share the same one.
        auto line = [&](const std::string& text) {
            if (at.empty()) at = eventTime(start, before);
            out += at + " " + text + "\n";
        };
        const std::string lengthText = length != kScriptFrame ? number(length) : std::string();
        if (!lengthText.empty()) line("frame " + lengthText);
        while (next < in.size() && in[next].frame < f) ++next;  // from before the first frame
        while (next < in.size() && in[next].frame == f) {
            const RecordedInput& e = in[next++];
            using K = RecordedInput::Kind;
            switch (e.kind) {
                case K::Down:
                    // A tap the game gave as down, up and click in one frame is a `click`.
                    if (next + 1 < in.size() && in[next].frame == f && in[next].kind == K::Up &&
                        in[next].path == e.path && in[next + 1].frame == f &&
                        in[next + 1].kind == K::Click && in[next + 1].path == e.path) {
                        // The three events are consumed together even when none of them did
                        // anything and no line is written.
                        if (e.pressActs || in[next].pressActs || in[next + 1].clickActs)
                            line("click " + quoted(e.path));
                        next += 2;
                    } else if (e.pressActs) {
                        line("down " + quoted(e.path));
                    }
                    break;
                case K::Up:
                    if (e.pressActs) line("up " + quoted(e.path));
                    break;
                case K::Click:
                    // A script's click presses and releases too: the same only for a
                    // widget whose press does nothing.
                    if (e.clickActs && !e.pressActs)
                        line("click " + quoted(e.path));
                    else if (e.clickActs)
                        out += "# frame " + std::to_string(f) + ": a click alone on " + e.path +
                               " is not written\n";
                    break;
                case K::Drag:
                    // Added without `line`, since a comment carries no event time.
                    out += "# frame " + std::to_string(f) + ": a drag on " + e.path +
                           " is not written\n";
                    break;
                case K::Key:
                    // A key for which keyName gives null is left out.
                    if (const char* name = keyName(e.key)) line(std::string("key ") + name);
                    break;
                case K::Axis:
                    line("axis Horizontal " + number(e.value));
                    break;
                case K::AppPause:
                    line("app pause");
                    break;
                case K::AppResume:
                    line("app resume");
                    break;
            }
        }
        before = start;
        // The clock must add what the runner reads. 0.05f is about 0.05000000075 as a double but
        // is written "0.05"; after two such frames the difference would already exceed kSlack.
        clock.next(length, lengthText.empty() ? 0 : std::strtod(lengthText.c_str(), nullptr));
    }
    return out;
}

}  // namespace tf
