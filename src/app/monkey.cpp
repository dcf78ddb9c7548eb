/*
 * Drives the game with seeded random input to bring out failed loads and memory growth.
 * runMonkey() walks the scene row once per pass and hands each entry to Monkey::play(), which
 * loops over frames: it injects input, advances the game, then releases what is due and empties
 * the log. A single random generator lives through the whole run, so what happens in one scene
 * also depends on the draws made before it. Resident memory is noted after the first pass and
 * compared at the end.
 */
#include "app/monkey.h"

#include <unistd.h>

#include <cstdio>
#include <iomanip>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/game.h"
#include "host/input.h"
#include "host/object.h"
#include "host/scene.h"

namespace tf {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed memory in quarantine, so resident memory grows by design;
// its leak check at exit stands in for the comparison.
constexpr bool kCompareMemory = false;
#else
constexpr bool kCompareMemory = true;
#endif

constexpr Key kKeys[] = {Key::Escape, Key::Space, Key::R,    Key::E,  Key::T,  Key::Y, Key::Left,
                         Key::Right,  Key::Up,    Key::Down, Key::A,  Key::D,  Key::W, Key::S,
                         Key::Return, Key::P,     Key::X,    Key::N1, Key::N2, Key::N3};

// A finger resting on a button for some frames.
struct Hold {
    // Weak, because the button may be destroyed, for instance by a scene change, while the finger
    // still rests on it.
    std::weak_ptr<Object> widget;
    int frames = 0;
};

struct Tally {
    long long frames = 0;
    int taps = 0;
    int holds = 0;
    int keys = 0;
    int loads = 0;
    int pauses = 0;
    long long logLines = 0;
};

double megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// Every random choice draws from rng_, so adding, removing or reordering a draw changes the rest
// of the run for a given seed. The game, the run settings and the stream are held by reference and
// must outlive this object.
class Monkey {
public:
    Monkey(Game& game, const MonkeyRun& run, std::ostream& out)
        : game_(game), run_(run), out_(out), rng_(run.seed) {}

    // One scene of the row for the run's seconds. False when it does not load.
    bool play(const SceneEntry& entry, int pass) {
        std::string error;
        if (!game_.loadNow(entry, error)) {
            out_ << "monkey: " << entry.index << " " << entry.name << ": cannot load: " << error
                 << "\n";
            return false;
        }
        Tally t;
        // Taken after the scene's own load, so that the tally counts just the loads that happen
        // during play.
        const std::size_t loadsBefore = game_.loads().size();
        const float dt = 1.0f / static_cast<float>(run_.fps > 0 ? run_.fps : 60);
        double elapsed = 0;
        // Frames left before the game is resumed; -1 means it is not paused.
        int resumeIn = -1;
        std::vector<Hold> holds;
        std::vector<Key> keysDown;
        int shown = 0;
        // elapsed adds up the frame times handed to the game, stalls included, so a one-second
        // stall uses up a full second of the scene's share.
        while (elapsed < run_.secondsPerScene) {
            if (chance(0.08)) tap(t);
            if (chance(0.03)) hold(holds, t);
            if (chance(0.04)) {
                const Key k = kKeys[pick(std::size(kKeys))];
                game_.input().pressKey(k);
                keysDown.push_back(k);
                ++t.keys;
            }
            // pick(3) gives 0, 1 or 2, which becomes -1, 0 or 1 on the axis.
            if (chance(0.03)) game_.input().setAxis("Horizontal", static_cast<float>(pick(3)) - 1);
            if (resumeIn < 0 && chance(0.002)) {
                game_.applicationPause();
                // The countdown below first runs in this same frame, so a value of 1 resumes the
                // game after the next frame, and the largest value, 30, after 31 paused frames.
                resumeIn = 1 + static_cast<int>(pick(30));
                ++t.pauses;
            }

            // Mostly even frames; now and then a stall of up to a second.
            float frameTime = dt;
            if (chance(0.01)) frameTime = std::uniform_real_distribution<float>(dt, 1.0f)(rng_);
            game_.frame(frameTime);
            elapsed += frameTime;
            ++t.frames;

            // Keys are released after the frame, so the game sees each press for one frame.
            for (Key k : keysDown) game_.input().releaseKey(k);
            keysDown.clear();
            // A hold drawn as 1 ends right after the frame it began in. If the button has gone by
            // then, lock() gives null and no pointerUp is sent.
            for (Hold& h : holds)
                if (--h.frames == 0)
                    if (const auto o = h.widget.lock()) game_.pointerUp(*o);
            std::erase_if(holds, [](const Hold& h) { return h.frames <= 0; });
            if (resumeIn >= 0 && resumeIn-- == 0) game_.applicationResume();
            // quitNoted_ is kept for the whole run, so the note appears once and not once per
            // scene.
            if (game_.quitRequested() && !quitNoted_) {
                out_ << "monkey: a button asked the game to quit (in " << sceneName()
                     << "); carrying on\n";
                quitNoted_ = true;
            }

            // The log is emptied each frame so a long soak keeps no history.
            const auto& lines = game_.log().lines();
            // ++shown is never zero here; it sits in the condition to count the printed lines, at
            // most three per call. lines refers to the log's own storage, so it is read before the
            // log is cleared.
            for (const std::string& l : lines)
                if (shown < 3 && ++shown) out_ << "  log: " << l << "\n";
            t.logLines += static_cast<long long>(lines.size());
            game_.log().clear();
        }
        // The time may run out during a pause; without this the next scene would begin with the
        // game still paused.
        if (resumeIn >= 0) game_.applicationResume();
        t.loads = static_cast<int>(game_.loads().size() - loadsBefore);

        out_ << "monkey: pass " << pass << ": " << entry.index << " " << entry.name << ": "
             << std::fixed << std::setprecision(1) << elapsed << " s, " << t.frames << " frames, "
             << t.taps << " taps, " << t.holds << " holds, " << t.keys << " keys, " << t.pauses
             << " pauses, " << t.loads << " loads, " << t.logLines << " log lines, rss "
             << megabytes(residentBytes()) << " MB\n";
        return true;
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    std::size_t pick(std::size_t n) {
        // The guard keeps n - 1 from wrapping round to a huge upper bound when n is 0.
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }
    std::string sceneName() const {
        Scene* s = game_.scene();
        return s ? s->name() : std::string("no scene");
    }

    // The buttons a player could touch now.
    Object* randomButton() {
        Scene* s = game_.scene();
        if (!s) return nullptr;
        buttons_.clear();
        for (const auto& o : s->objects())
            if (o->button() && o->activeInHierarchy() && !o->removing())
                buttons_.push_back(o.get());
        return buttons_.empty() ? nullptr : buttons_[pick(buttons_.size())];
    }
    void tap(Tally& t) {
        if (Object* b = randomButton()) {
            game_.click(*b);
            ++t.taps;
        }
    }
    void hold(std::vector<Hold>& holds, Tally& t) {
        if (Object* b = randomButton()) {
            game_.pointerDown(*b);
            holds.push_back({b->weak_from_this(), 1 + static_cast<int>(pick(120))});
            ++t.holds;
        }
    }

    Game& game_;
    const MonkeyRun& run_;
    std::ostream& out_;
    std::mt19937_64 rng_;
    std::vector<Object*> buttons_;
    bool quitNoted_ = false;
};

}  // namespace

// The second number in statm is the resident size in pages: 25600 pages of 4096 bytes make 100 MB.
std::size_t residentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long size = 0, resident = 0;
    const int n = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    if (n != 2) return 0;
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

int runMonkey(Game& game, const MonkeyRun& run, std::ostream& out) {
    game.log().setEcho(false);  // the monkey shows a few lines per scene itself
    Monkey monkey(game, run, out);
    int status = 0;
    std::size_t afterFirst = 0;
    const std::vector<SceneEntry> row =
        game.manifest().entries();  // a copy: loads may not touch it
    for (int pass = 1; pass <= run.passes; ++pass) {
        // A scene that fails to load marks the run as failed, but the remaining scenes are still
        // played.
        for (const SceneEntry& e : row)
            if (!monkey.play(e, pass)) status = 1;
        const std::size_t rss = residentBytes();
        if (pass == 1) afterFirst = rss;
        out << "monkey: after pass " << pass << ": rss " << std::fixed << std::setprecision(1)
            << megabytes(rss) << " MB\n";
    }
    // residentBytes() gives 0 when it cannot read the size, and there is then no baseline to
    // compare with.
    if (run.passes >= 2 && kCompareMemory && afterFirst > 0) {
        // Allocator caches and the first use of a few pools settle in the first pass;
        // what grows after it is a leak.
        const std::size_t allowed = afterFirst + afterFirst / 10 + (4u << 20);
        const std::size_t last = residentBytes();
        if (last > allowed) {
            out << "monkey: memory grew from " << megabytes(afterFirst) << " MB to "
                << megabytes(last) << " MB over a second pass of the same scenes\n";
            status = 1;
        }
    }
    out << (status == 0 ? "monkey: done\n" : "monkey: FAILED\n");
    return status;
}

}  // namespace tf
