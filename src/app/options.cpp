/*
 * Turns the command line into an Options value and finds the data folder. parseOptions() declares
 * the options and their conflicts to CLI11, parses, and then makes the checks CLI11 is not asked
 * to make: empty values, number ranges, the start date. Numbers arrive as text and pass through
 * readNumber() or readWhole(), and a field is written only when its option was typed, so the
 * defaults in Options survive. The first problem found ends the parse with one line on the error
 * stream. resolveDataDir() works on the filled Options afterwards.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/shown_text.h"
#include "host/number_text.h"

namespace tf {

namespace {

// A bound as a message shows it: "86400", "0.001".
std::string boundText(double v) {
    // The cast to float keeps a fractional bound short, as the shortest text that gives back a
    // float has few digits.
    return v == std::floor(v) ? std::to_string(static_cast<long long>(v))
                              : shortestText(static_cast<float>(v));
}

// A number typed for `name`, in [lo, hi]; false with a one-line message naming the
// range. CLI11's own range checks print the bounds in full (DBL_MAX has 309 digits) and
// let nan through.
bool readNumber(const char* name, const std::string& text, double lo, double hi, double& out,
                std::string& error) {
    // One leading plus sign is accepted and dropped. The second test for a plus below refuses
    // "++5", which would otherwise lose one sign and might pass.
    std::string_view v = text;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double value = 0;
    // The test for an empty text comes first because front() needs at least one character. The
    // finite test is needed beside the range, since nan compares false with both bounds and would
    // slip through.
    if (v.empty() || v.front() == '+' || !parseDecimal(v, value) || !std::isfinite(value) ||
        value < lo || value > hi) {
        error = std::string(name) + ": " + inQuotes(text) + " is not a number from " +
                boundText(lo) + " to " + boundText(hi);
        return false;
    }
    out = value;
    return true;
}

// A whole number typed for `name`, in [lo, hi]; false with a one-line message.
bool readWhole(const char* name, const std::string& text, long long lo, long long hi,
               long long& out, std::string& error) {
    // std::from_chars does not take a leading plus sign, so it is removed here.
    std::string_view v = text;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    long long value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // end must reach the end of the text, or "60fps" would be read as 60. A number too large for
    // long long is reported through ec and refused as well.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || value < lo || value > hi) {
        error = std::string(name) + ": " + inQuotes(text) + " is not a whole number from " +
                std::to_string(lo) + " to " + std::to_string(hi);
        return false;
    }
    out = value;
    return true;
}

}  // namespace

// Returns -1 when the program should carry on, otherwise the exit code to end with: 0 after the
// help text, kUsageError after a complaint. On an error, o may already hold some of the typed
// values.
int parseOptions(int argc, const char* const* argv, Options& o, std::ostream& out,
                 std::ostream& err) {
    CLI::App app{
        "Three Forms: a side-scrolling platformer. With no options it opens the main menu "
        "in a window.",
        "threeforms"};
    std::string now, network;
    // Numbers are read as text and checked below, for messages that quote what was typed.
    std::string secondsText, fpsText, stepText, monkeyText, seedText, atText, widthText, heightText;

    // The option pointers returned by CLI11 are kept for the conflict rules and for the count()
    // checks after parsing. They belong to app and are valid as long as it is.
    auto* check = app.add_flag("--check", o.check,
                               "Validate every scene file, print each problem, exit 1 if any");
    auto* headless =
        app.add_flag("--headless", o.headless,
                     "Run without a window at a fixed frame rate for --seconds, then exit 0");
    auto* scene = app.add_option("--scene", o.scene,
                                 "First scene: index in the scene row or name (default AnaMenu)");
    auto* data = app.add_option("--data", o.dataDir, "Folder with scenes/ and assets/");

    auto* seconds = app.add_option("--seconds", secondsText,
                                   "Headless: seconds of unscaled run time (0 to 86400)")
                        ->type_name("S")
                        ->needs(headless);
    auto* fps =
        app.add_option("--fps", fpsText, "Headless: frames per second (1 to 1000, default 60)")
            ->type_name("F")
            ->needs(headless);
    auto* step = app.add_option("--fixed-step", stepText,
                                "Headless: seconds per physics step (0.001 to 0.1, default 0.02)")
                     ->type_name("S")
                     ->needs(headless);
    auto* input =
        app.add_option("--input", o.input, "Headless: input script (see README)")->needs(headless);
    auto* dump =
        app.add_option("--dump", o.dump, "Headless: write the state dump (JSON) here at the end")
            ->needs(headless);
    auto* monkey = app.add_option("--monkey", monkeyText,
                                  "Headless: soak every scene with random presses from this seed "
                                  "(0 to 4294967295)")
                       ->type_name("SEED")
                       ->needs(headless);

    std::vector<std::string> exportRun;
    // CLI11 insists on exactly two values here, so at(0) and at(1) below exist whenever the option
    // was given.
    auto* exportOpt = app.add_option("--export-run", exportRun,
                                     "Write the best run of level LEVEL to FILE as an input "
                                     "script, then exit")
                          ->type_name("LEVEL FILE")
                          ->expected(2);
    auto* importOpt = app.add_option("--import-run", o.importFile,
                                     "Check the run in FILE and race it as its level's ghost "
                                     "from now on, then exit")
                          ->type_name("FILE");

    auto* save = app.add_option(
        "--save", o.save, "Store file, or :memory: to keep nothing (default: the player's save)");
    auto* nowOpt =
        app.add_option("--now", now, "Fake wall clock (UTC) starting at \"YYYY-MM-DD HH:MM:SS\"");
    auto* seedOpt =
        app.add_option("--seed", seedText, "Seed of the random numbers (0 to 4294967295)")
            ->type_name("N");
    app.add_option("--network", network, "Network reachability: on or off")
        ->check(CLI::IsMember({"on", "off"}));

    app.add_option("--language", o.language,
                   "Language of the texts: en or tr (default: the stored choice)")
        ->check(CLI::IsMember({"en", "tr"}));

    // Advertising: the advert service of the main menu work reads `o.ads`.
    app.add_option("--ads", o.ads, "How every advert ends: finished, skipped, failed or never")
        ->check(CLI::IsMember({"finished", "skipped", "failed", "never"}));

    auto* shot = app.add_option("--screenshot", o.screenshot,
                                "Write a PNG of the frame at --at seconds, then exit");
    auto* at = app.add_option("--at", atText, "Seconds of run time for --screenshot (0 to 86400)")
                   ->type_name("SECONDS")
                   ->needs(shot);
    auto* width = app.add_option("--width", widthText, "Window width in pixels (160 to 7680)")
                      ->type_name("W");
    auto* height = app.add_option("--height", heightText, "Window height in pixels (120 to 4320)")
                       ->type_name("H");
    app.add_flag("--fullscreen", o.fullscreen, "Fill the screen");

    // An exclusion works in both directions, so naming it on one of the two options is enough.
    // --headless and --screenshot do not exclude each other, as the two may be combined.
    check->excludes(headless)->excludes(shot);
    input->excludes(shot);
    dump->excludes(shot);
    seconds->excludes(shot);
    // --seconds is not excluded: together with --monkey it is still accepted.
    monkey->excludes(shot)->excludes(input)->excludes(dump);
    for (CLI::Option* run : {exportOpt, importOpt})
        run->excludes(check)->excludes(headless)->excludes(shot);
    exportOpt->excludes(importOpt);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports a request for help as a ParseError too, with exit code 0; app.exit()
        // prints the help text to out in that case.
        if (e.get_exit_code() == 0) return app.exit(e, out, err) == 0 ? 0 : kUsageError;  // --help
        // One line, like every other complaint; CLI11 repeats what was typed ("not
        // expected: ..."), which may be anything.
        err << "threeforms: " << oneLine(e.what(), 160) << " (see --help)\n";
        return kUsageError;
    }

    // Prints the complaint and hands back the exit code, so a failed check can be written as a
    // single return statement.
    auto usage = [&](const std::string& what) {
        err << "threeforms: " << what << " (see --help)\n";
        return kUsageError;
    };
    // An empty value would mean the default (for --save, the player's own save).
    const std::pair<const CLI::Option*, const std::string*> texts[] = {
        {scene, &o.scene}, {data, &o.dataDir},    {input, &o.input},         {dump, &o.dump},
        {save, &o.save},   {shot, &o.screenshot}, {importOpt, &o.importFile}};
    for (const auto& [opt, value] : texts) {
        // count() tells an option given with an empty value from one that was left out; the string
        // alone is empty in both cases.
        if (opt->count() != 0 && value->empty())
            return usage(opt->get_name() + " needs a value, not an empty one");
    }
    if (exportOpt->count() != 0) {
        o.exportLevel = exportRun.at(0);
        o.exportFile = exportRun.at(1);
        if (o.exportLevel.empty() || o.exportFile.empty())
            return usage("--export-run needs a level and a file, not an empty one");
    }
    // The needs() rules tie the headless options to --headless but not the other way round, so a
    // headless run with nothing to end it is refused here.
    if (o.headless && o.screenshot.empty() && seconds->count() == 0 && monkey->count() == 0)
        return usage("--headless needs --seconds S (or --screenshot FILE --at SECONDS)");
    if (nowOpt->count() != 0) {
        o.now = parseDateTime(now);
        // The null test must stay ahead of the comparison below, which dereferences o.now.
        if (!o.now)
            return usage("--now: \"" + now +
                         "\" is not a UTC date-time like \"2026-12-23 10:00:00\"");
        // The game's clocks keep to 1970 … 9999; a later start cannot even be written.
        if (*o.now < kFirstMoment)
            return usage("--now: \"" + now + "\" lies before 1970; give a year from 1970 to 9999");
    }
    std::string error;
    // Scratch value shared by the whole-number options below; each check fills it before it is
    // read.
    long long whole = 0;
    if (seconds->count() != 0 &&
        !readNumber("--seconds", secondsText, 0, kMaxSeconds, o.seconds, error))
        return usage(error);
    if (at->count() != 0 && !readNumber("--at", atText, 0, kMaxSeconds, o.at, error))
        return usage(error);
    if (step->count() != 0) {
        double value = 0;
        if (!readNumber("--fixed-step", stepText, kMinFixedStep, kMaxFixedStep, value, error))
            return usage(error);
        o.fixedStep = value;
    }
    if (fps->count() != 0) {
        if (!readWhole("--fps", fpsText, 1, kMaxFps, whole, error)) return usage(error);
        // The range check has already passed, so the cast to int loses nothing; width and height
        // follow the same order.
        o.fps = static_cast<int>(whole);
    }
    if (width->count() != 0) {
        if (!readWhole("--width", widthText, kMinWidth, kMaxWidth, whole, error))
            return usage(error);
        o.width = static_cast<int>(whole);
    }
    if (height->count() != 0) {
        if (!readWhole("--height", heightText, kMinHeight, kMaxHeight, whole, error))
            return usage(error);
        o.height = static_cast<int>(whole);
    }
    if (seedOpt->count() != 0) {
        if (!readWhole("--seed", seedText, 0, kMaxSeed, whole, error)) return usage(error);
        // The lower bound of 0 matters here: a negative number cast to an unsigned type would turn
        // into a huge seed.
        o.seed = static_cast<std::uint64_t>(whole);
    }
    if (monkey->count() != 0) {
        if (!readWhole("--monkey", monkeyText, 0, kMaxSeed, whole, error)) return usage(error);
        o.monkey = static_cast<std::uint64_t>(whole);
    }
    // An empty text means the option was not given and leaves o.network alone. IsMember has
    // refused everything but on and off, so whatever is not "on" means off.
    if (!network.empty()) o.network = network == "on";
    return -1;
}

// Tries the sources in order of precedence: the --data option, the environment variable, the
// folder compiled in, the folder of the executable, and last the current directory. The first two
// are returned without a look at the disk, so a wrong path there is not replaced by a later
// choice.
std::string resolveDataDir(const Options& o) {
    namespace fs = std::filesystem;
    if (!o.dataDir.empty()) return o.dataDir;
    // An environment variable that is set but empty counts as not set.
    if (const char* env = std::getenv("TF_DATA_DIR"); env && *env) return env;
    std::error_code ec;
    // Here TF_DATA_DIR is the compile-time macro, not the environment variable of the same name.
    // It is used if it has a scenes folder, so a program moved to another machine falls through to
    // the next choice.
    if (fs::exists(fs::path(TF_DATA_DIR) / "scenes", ec)) return TF_DATA_DIR;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // read_symlink() resets ec when it succeeds, so an error left by exists() does not count here.
    if (!ec) return exe.parent_path().string();
    return ".";
}

}  // namespace tf
