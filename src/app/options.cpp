#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tf {

int parseOptions(int argc, const char* const* argv, Options& o, std::ostream& out,
                 std::ostream& err) {
    CLI::App app{
        "Three Forms: a side-scrolling platformer. With no options it opens the main menu "
        "in a window.",
        "threeforms"};
    std::string now, network;
    std::uint64_t seed = 0, monkeySeed = 0;

    auto* check = app.add_flag("--check", o.check,
                               "Validate every scene file, print each problem, exit 1 if any");
    auto* headless =
        app.add_flag("--headless", o.headless,
                     "Run without a window at a fixed frame rate for --seconds, then exit 0");
    app.add_option("--scene", o.scene,
                   "First scene: index in the scene row or name (default AnaMenu)");
    app.add_option("--data", o.dataDir, "Folder with scenes/ and assets/");

    auto* seconds = app.add_option("--seconds", o.seconds, "Headless: seconds of unscaled run time")
                        ->check(CLI::NonNegativeNumber)
                        ->needs(headless);
    app.add_option("--fps", o.fps, "Headless: frames per second (default 60)")
        ->check(CLI::Range(1, 1000))
        ->needs(headless);
    auto* input =
        app.add_option("--input", o.input, "Headless: input script (see README)")->needs(headless);
    auto* dump =
        app.add_option("--dump", o.dump, "Headless: write the state dump (JSON) here at the end")
            ->needs(headless);
    auto* monkey = app.add_option("--monkey", monkeySeed,
                                  "Headless: soak every scene with random presses from this seed")
                       ->needs(headless);

    app.add_option("--save", o.save,
                   "Store file, or :memory: to keep nothing (default: the player's save)");
    auto* nowOpt =
        app.add_option("--now", now, "Fake wall clock (UTC) starting at \"YYYY-MM-DD HH:MM:SS\"");
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random numbers");
    app.add_option("--network", network, "Network reachability: on or off")
        ->check(CLI::IsMember({"on", "off"}));

    // Advertising: the advert service of the main menu work reads `o.ads`.
    app.add_option("--ads", o.ads, "How every advert ends: finished, skipped, failed or never")
        ->check(CLI::IsMember({"finished", "skipped", "failed", "never"}));

    auto* shot = app.add_option("--screenshot", o.screenshot,
                                "Write a PNG of the frame at --at seconds, then exit");
    app.add_option("--at", o.at, "Seconds of run time for --screenshot")
        ->check(CLI::NonNegativeNumber)
        ->needs(shot);
    app.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(160, 7680));
    app.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(120, 4320));
    app.add_flag("--fullscreen", o.fullscreen, "Fill the screen");

    check->excludes(headless)->excludes(shot);
    input->excludes(shot);
    dump->excludes(shot);
    seconds->excludes(shot);
    monkey->excludes(shot)->excludes(input)->excludes(dump);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        return code == 0 ? 0 : kUsageError;
    }

    auto usage = [&](const std::string& what) {
        err << what << "\nRun with --help for more information.\n";
        return kUsageError;
    };
    if (o.headless && o.screenshot.empty() && seconds->count() == 0 && monkey->count() == 0)
        return usage("--headless needs --seconds S (or --screenshot FILE --at SECONDS)");
    if (nowOpt->count() != 0) {
        o.now = parseDateTime(now);
        if (!o.now)
            return usage("--now: \"" + now +
                         "\" is not a UTC date-time like \"2026-12-23 10:00:00\"");
        // The game's clocks keep to 1970 … 9999; a later start cannot even be written.
        if (*o.now < kFirstMoment)
            return usage("--now: \"" + now + "\" lies before 1970; give a year from 1970 to 9999");
    }
    if (seedOpt->count() != 0) o.seed = seed;
    if (monkey->count() != 0) o.monkey = monkeySeed;
    if (!network.empty()) o.network = network == "on";
    return -1;
}

std::string resolveDataDir(const Options& o) {
    namespace fs = std::filesystem;
    if (!o.dataDir.empty()) return o.dataDir;
    if (const char* env = std::getenv("TF_DATA_DIR"); env && *env) return env;
    std::error_code ec;
    if (fs::exists(fs::path(TF_DATA_DIR) / "scenes", ec)) return TF_DATA_DIR;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path().string();
    return ".";
}

}  // namespace tf
