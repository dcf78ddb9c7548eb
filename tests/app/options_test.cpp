// The command line's values: every bad one is one short line that quotes what was typed
// and names the allowed range; the bounds themselves are accepted.
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/shown_text.h"

namespace tf {
namespace {

// What one parse leaves behind: the status, the text on the error stream and the options. A status
// of -1 means the line was accepted; kUsageError means it was refused.
struct Parsed {
    int status = 0;
    std::string err;
    Options o;
};

// Runs parseOptions on a made-up command line. The arguments are taken by value because the
// program's name has to go in front, where argv[0] is expected.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "threeforms");
    std::vector<const char*> argv;
    // The pointers lead into args, so they may be taken only after the insert, which can move the
    // strings, and args must not change until the parse is done.
    for (const std::string& a : args) argv.push_back(a.c_str());
    Parsed p;
    std::ostringstream out, err;
    // Ordinary output goes to a stream of its own that is then dropped, so text sent there by
    // mistake would be absent from err and fail the comparisons.
    p.status = parseOptions(static_cast<int>(argv.size()), argv.data(), p.o, out, err);
    p.err = err.str();
    return p;
}

// Far longer than a message may quote, and too large for any built-in number type to hold exactly.
const std::string k400Digits(400, '9');

TEST(Options, ABadValueIsOneShortLineNamingTheRange) {
    // Only the middle of each message is listed; the program's name and the hint at --help are
    // added in the loop. Most options are tried just outside their range, such as 86400.5 or 1001,
    // and with values that a careless conversion would let through: 4294967296 cut to 32 bits is
    // 0, a valid seed, and so is 18446744073709551616 cut to 64 bits.
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--headless", "--seconds", "nan"}, "--seconds: \"nan\" is not a number from 0 to 86400"},
        {{"--headless", "--seconds", "inf"}, "--seconds: \"inf\" is not a number from 0 to 86400"},
        {{"--headless", "--seconds", "1e300"},
         "--seconds: \"1e300\" is not a number from 0 to 86400"},
        {{"--headless", "--seconds", "-1"}, "--seconds: \"-1\" is not a number from 0 to 86400"},
        {{"--headless", "--seconds", "86400.5"},
         "--seconds: \"86400.5\" is not a number from 0 to 86400"},
        {{"--headless", "--seconds", "10s"}, "--seconds: \"10s\" is not a number from 0 to 86400"},
        {{"--headless", "--seconds", ""}, "--seconds: \"\" is not a number from 0 to 86400"},
        {{"--headless", "--seconds", k400Digits},
         "--seconds: \"" + std::string(40, '9') + "...\" is not a number from 0 to 86400"},
        {{"--screenshot", "a.png", "--at", "nan"}, "--at: \"nan\" is not a number from 0 to 86400"},
        {{"--screenshot", "a.png", "--at", "1e300"},
         "--at: \"1e300\" is not a number from 0 to 86400"},
        {{"--screenshot", "a.png", "--at", "-1"}, "--at: \"-1\" is not a number from 0 to 86400"},
        {{"--headless", "--seconds", "1", "--fps", "0"},
         "--fps: \"0\" is not a whole number from 1 to 1000"},
        {{"--headless", "--seconds", "1", "--fps", "-1"},
         "--fps: \"-1\" is not a whole number from 1 to 1000"},
        {{"--headless", "--seconds", "1", "--fps", "1001"},
         "--fps: \"1001\" is not a whole number from 1 to 1000"},
        {{"--headless", "--seconds", "1", "--fps", "99999999999999999999"},
         "--fps: \"99999999999999999999\" is not a whole number from 1 to 1000"},
        {{"--headless", "--seconds", "1", "--fps", "60.5"},
         "--fps: \"60.5\" is not a whole number from 1 to 1000"},
        {{"--headless", "--seconds", "1", "--fixed-step", "0"},
         "--fixed-step: \"0\" is not a number from 0.001 to 0.1"},
        {{"--headless", "--seconds", "1", "--fixed-step", "0.0009"},
         "--fixed-step: \"0.0009\" is not a number from 0.001 to 0.1"},
        {{"--headless", "--seconds", "1", "--fixed-step", "0.11"},
         "--fixed-step: \"0.11\" is not a number from 0.001 to 0.1"},
        {{"--headless", "--seconds", "1", "--fixed-step", "-0.02"},
         "--fixed-step: \"-0.02\" is not a number from 0.001 to 0.1"},
        {{"--headless", "--seconds", "1", "--fixed-step", "nan"},
         "--fixed-step: \"nan\" is not a number from 0.001 to 0.1"},
        {{"--headless", "--seconds", "1", "--fixed-step", "inf"},
         "--fixed-step: \"inf\" is not a number from 0.001 to 0.1"},
        {{"--headless", "--seconds", "1", "--fixed-step", "20ms"},
         "--fixed-step: \"20ms\" is not a number from 0.001 to 0.1"},
        {{"--fixed-step", "0.02"}, "--fixed-step requires --headless"},
        {{"--headless", "--seconds", "1", "--seed", "4294967296"},
         "--seed: \"4294967296\" is not a whole number from 0 to 4294967295"},
        {{"--headless", "--seconds", "1", "--seed", "-1"},
         "--seed: \"-1\" is not a whole number from 0 to 4294967295"},
        {{"--headless", "--seconds", "1", "--seed", "18446744073709551616"},
         "--seed: \"18446744073709551616\" is not a whole number from 0 to 4294967295"},
        {{"--headless", "--monkey", "4294967296"},
         "--monkey: \"4294967296\" is not a whole number from 0 to 4294967295"},
        {{"--headless", "--monkey", "-1"},
         "--monkey: \"-1\" is not a whole number from 0 to 4294967295"},
        {{"--width", "0"}, "--width: \"0\" is not a whole number from 160 to 7680"},
        {{"--width", "99999999999"},
         "--width: \"99999999999\" is not a whole number from 160 to 7680"},
        {{"--height", "-5"}, "--height: \"-5\" is not a whole number from 120 to 4320"},
        {{"--height", "1000000"}, "--height: \"1000000\" is not a whole number from 120 to 4320"},
        // An empty value never stands for the default (for --save, the player's save).
        {{"--headless", "--seconds", "1", "--save", ""}, "--save needs a value, not an empty one"},
        {{"--headless", "--seconds", "1", "--dump", ""}, "--dump needs a value, not an empty one"},
        {{"--headless", "--seconds", "1", "--input", ""},
         "--input needs a value, not an empty one"},
        {{"--headless", "--seconds", "1", "--scene", ""},
         "--scene needs a value, not an empty one"},
        {{"--headless", "--seconds", "1", "--data", ""}, "--data needs a value, not an empty one"},
        {{"--headless", "--screenshot", "", "--at", "0"},
         "--screenshot needs a value, not an empty one"},
        // CLI11's own complaints become one line too, however long what was typed.
        {{"--headless", "--seconds", "1", "--fps"}, "--fps: 1 required F missing"},
        {{"--dump", "x.json"}, "--dump requires --headless"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Parsed p = parse(c.args);
        EXPECT_EQ(p.status, kUsageError);
        // Compares the whole text, so a second line or a stray word from the option library would
        // fail here, not just a wrong range.
        EXPECT_EQ(p.err, "threeforms: " + c.line + " (see --help)\n");
    }
}

TEST(Options, WhatIsTypedIsCutInTheMessage) {
    // The 400 digits here are no option's value but a stray argument, which reaches the message by
    // another way than a bad number does.
    const Parsed p = parse({"--headless", "--seconds", "1", k400Digits});
    EXPECT_EQ(p.status, kUsageError);
    // The first newline must also be the last character, which makes it exactly one line. A
    // message with no newline fails too, since npos is not its last position.
    EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << p.err;
    // With 400 characters typed, a length under 200 is possible only if they were cut.
    EXPECT_LT(p.err.size(), 200u) << p.err;
}

TEST(Options, TheBoundsAreAccepted) {
    // The upper ends, all in one command line. The seed is the largest 32-bit unsigned number and
    // would not fit a signed int on its way through.
    Parsed p = parse({"--headless", "--seconds", "86400", "--fps", "1000", "--seed", "4294967295",
                      "--width", "7680", "--height", "4320"});
    // Fatal, because after a refusal the fields below would not show what was typed.
    ASSERT_EQ(p.status, -1) << p.err;
    EXPECT_EQ(p.o.seconds, 86400);
    EXPECT_EQ(p.o.fps, 1000);
    EXPECT_EQ(p.o.seed, 4294967295u);
    EXPECT_EQ(p.o.width, 7680);
    EXPECT_EQ(p.o.height, 4320);

    // The lower ends. Assigning a new Parsed replaces the options as well, so a value from the
    // parse before can't pass for one of these.
    p = parse({"--headless", "--seconds", "0", "--fps", "1", "--seed", "0", "--width", "160",
               "--height", "120"});
    ASSERT_EQ(p.status, -1) << p.err;
    EXPECT_EQ(p.o.seconds, 0);
    EXPECT_EQ(p.o.fps, 1);
    EXPECT_EQ(p.o.seed, 0u);
    EXPECT_EQ(p.o.width, 160);
    EXPECT_EQ(p.o.height, 120);

    // A leading plus is allowed in a number, and --monkey reaches as high as --seed does.
    p = parse({"--headless", "--monkey", "4294967295", "--seconds", "+2.5"});
    ASSERT_EQ(p.status, -1) << p.err;
    EXPECT_EQ(p.o.monkey, 4294967295u);
    EXPECT_EQ(p.o.seconds, 2.5);

    // Exact comparison works here because the text and the literal round to the same nearest
    // double. This also holds for 0.1, though neither has an exact binary form.
    p = parse({"--headless", "--seconds", "1", "--fixed-step", "0.001"});
    ASSERT_EQ(p.status, -1) << p.err;
    EXPECT_EQ(p.o.fixedStep, 0.001);
    p = parse({"--headless", "--seconds", "1", "--fixed-step", "+0.1"});
    ASSERT_EQ(p.status, -1) << p.err;
    EXPECT_EQ(p.o.fixedStep, 0.1);
    // Unset, the game keeps its own step.
    EXPECT_FALSE(parse({"--headless", "--seconds", "1"}).o.fixedStep.has_value());

    // --at is given along with --screenshot, as in the bad cases above, so that only its value is
    // being tested.
    p = parse({"--screenshot", "a.png", "--at", "86400"});
    ASSERT_EQ(p.status, -1) << p.err;
    EXPECT_EQ(p.o.at, 86400);
}

// Calls inQuotes directly, the function for showing typed text in a message, with limits small
// enough to follow by hand.
TEST(Options, TypedTextInAMessage) {
    // max counts bytes of the text, without the quotes and the dots: 41 sevens with a limit of 40
    // become 40 sevens and "...". In the last case the two letters take two bytes each, so a cut
    // at 3 would split the second one; the text is cut back to 2 bytes. Control characters, the
    // newline and 0x7f among them, turn into question marks one for one.
    const struct {
        std::string text;
        std::size_t max;
        std::string shown;
    } cases[] = {
        {"abc", 40, "\"abc\""},
        {"", 40, "\"\""},
        {std::string(41, '7'), 40, "\"" + std::string(40, '7') + "...\""},
        {"a\nb\tc\x7f", 40, "\"a?b?c?\""},           // never a second line
        {"\xc3\xa9\xc3\xa9", 3, "\"\xc3\xa9...\""},  // cut before a whole character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(inQuotes(c.text, c.max), c.shown);
    }
}

}  // namespace
}  // namespace tf
