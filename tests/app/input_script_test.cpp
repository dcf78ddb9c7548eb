/*
 * Feeds lines of script text to parseInputScript and checks the events or the error that come
 * back. Single good lines go through parseOne, which hands their one event to the field checks;
 * longer texts are parsed in place to check sorting, line numbers and comments. Bad lines are run
 * from a table, each between two good ones, and must yield one error and no events. The last test
 * goes through loadInputScript, which reads from a path instead of from text.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

using Kind = InputEvent::Kind;

// Parses a script of one line and returns its only event. The checks here are EXPECT and not
// ASSERT because a fatal assertion can't be used in a function that returns a value. A failed
// parse therefore runs on to the return, where an empty list gives a default event instead of
// calling front() on nothing.
InputEvent parseOne(const std::string& line) {
    InputScript s;
    std::string error;
    EXPECT_TRUE(parseInputScript(line, "t.txt", s, error)) << error;
    EXPECT_EQ(s.events.size(), 1u);
    return s.events.empty() ? InputEvent{} : s.events.front();
}

TEST(InputScriptParse, EachActionBecomesItsEvent) {
    {
        const InputEvent e = parseOne("0.5 click Canvas/Play");
        EXPECT_EQ(e.kind, Kind::Click);
        EXPECT_DOUBLE_EQ(e.time, 0.5);
        EXPECT_EQ(e.path, "Canvas/Play");
        EXPECT_EQ(e.line, 1);
    }
    {
        // The quotes keep the space inside the path, and the comment after them is dropped.
        // Without quotes the second word would count as an extra one, as "click Canvas/Main Menu"
        // does in the table of bad lines.
        const InputEvent e = parseOne("1 down \"Canvas/Right Button\"   # held for a while");
        EXPECT_EQ(e.kind, Kind::Down);
        EXPECT_EQ(e.path, "Canvas/Right Button");
    }
    EXPECT_EQ(parseOne("2 up Canvas/Jump").kind, Kind::Up);
    {
        const InputEvent e = parseOne("2 key Escape");
        EXPECT_EQ(e.kind, Kind::Key);
        EXPECT_EQ(e.key, Key::Escape);
    }
    {
        // -1 is the lower end of the range an axis accepts; 2 is refused further down.
        const InputEvent e = parseOne("2.25 axis Horizontal -1");
        EXPECT_EQ(e.kind, Kind::Axis);
        EXPECT_EQ(e.axis, "Horizontal");
        EXPECT_FLOAT_EQ(e.value, -1);
    }
    {
        const InputEvent e = parseOne("3 call Canvas canvascontrolscript kod 4");
        EXPECT_EQ(e.kind, Kind::Call);
        EXPECT_EQ(e.path, "Canvas");
        EXPECT_EQ(e.component, "canvascontrolscript");
        EXPECT_EQ(e.operation, "kod");
        EXPECT_EQ(e.arg, 4);
    }
    {
        // The argument of a call may be left out and is then 0, while a word that is no whole
        // number is an error.
        const InputEvent e = parseOne("3 call \"Main Camera\" kamerakontrol reset");
        EXPECT_EQ(e.path, "Main Camera");
        EXPECT_EQ(e.arg, 0);
    }
    EXPECT_EQ(parseOne("4 app pause").kind, Kind::AppPause);
    EXPECT_EQ(parseOne("4 app resume").kind, Kind::AppResume);
    EXPECT_FALSE(parseOne("5 network off").on);
    EXPECT_TRUE(parseOne("5 network on").on);
    // A clock jump is relative and signed: a plus is read as part of the number, and fractions are
    // kept.
    EXPECT_DOUBLE_EQ(parseOne("5 clock +1200").seconds, 1200);
    EXPECT_DOUBLE_EQ(parseOne("5 clock -60.5").seconds, -60.5);
    {
        // Tabs part words just as spaces do. A dump has no field of its own for its file name: it
        // arrives in path, the same field that holds the object for a click.
        const InputEvent e = parseOne("6\tdump\t\"out/after pause.json\"");
        EXPECT_EQ(e.kind, Kind::Dump);
        EXPECT_EQ(e.path, "out/after pause.json");
    }
    {
        const InputEvent e = parseOne("7 frame 2.5");
        EXPECT_EQ(e.kind, Kind::Frame);
        EXPECT_DOUBLE_EQ(e.seconds, 2.5);
    }
    // Both ends of the frame length are allowed. The bad lines hold their nearest neighbours,
    // 0.0009 and 86400.5, so a change from "less" to "less or equal" shows up in one test or the
    // other.
    EXPECT_DOUBLE_EQ(parseOne("7 frame 0.001").seconds, 0.001);
    EXPECT_DOUBLE_EQ(parseOne("7 frame +86400").seconds, 86400);
    {
        // Four words follow the action: object, component, field and value. The value is kept as
        // the text "-1" and not turned into a number by the parser.
        const InputEvent e = parseOne("8 set anakarakter kod4 cansayisi -1");
        EXPECT_EQ(e.kind, Kind::Set);
        EXPECT_EQ(e.path, "anakarakter");
        EXPECT_EQ(e.component, "kod4");
        EXPECT_EQ(e.field, "cansayisi");
        EXPECT_EQ(e.text, "-1");
    }
    {
        // The value's type is the component's business: any word, quoted text too.
        const InputEvent e = parseOne("8 set \"Canvas/Lives Text\" somecomponent label \"X 2\"");
        EXPECT_EQ(e.path, "Canvas/Lives Text");
        EXPECT_EQ(e.text, "X 2");
        EXPECT_EQ(parseOne("8 set A b c \"\"").text, "");
    }
    {
        const InputEvent e = parseOne("9 velocity anakarakter -12.5 +3");
        EXPECT_EQ(e.kind, Kind::Velocity);
        EXPECT_EQ(e.path, "anakarakter");
        EXPECT_FLOAT_EQ(e.velocity.x, -12.5f);
        EXPECT_FLOAT_EQ(e.velocity.y, 3);
    }
    // The limit of 100000 holds for either sign and is itself accepted; -100001 is refused.
    EXPECT_FLOAT_EQ(parseOne("9 velocity A 100000 -100000").velocity.y, -100000);
}

TEST(InputScriptParse, CommentsBlankLinesAndOrder) {
    const char* text =
        "# a menu walk\n"
        "\n"
        "   \t\n"
        "2 key Space\r\n"
        "1 click Canvas/Play   # out of order on purpose\n"
        "2 key Escape\n"
        "1 click \"Canvas/#1\"";  // no newline at the end
    InputScript s;
    std::string error;
    ASSERT_TRUE(parseInputScript(text, "walk.txt", s, error)) << error;
    ASSERT_EQ(s.events.size(), 4u);
    EXPECT_EQ(s.file, "walk.txt");
    // Sorted by time; equal times keep their order in the file.
    EXPECT_EQ(s.events[0].path, "Canvas/Play");
    EXPECT_EQ(s.events[0].line, 5);
    // A # inside quotes belongs to the path and starts no comment. This last line also shows that
    // a text may end without a newline.
    EXPECT_EQ(s.events[1].path, "Canvas/#1");
    EXPECT_EQ(s.events[1].line, 7);
    EXPECT_EQ(s.events[2].key, Key::Space);
    EXPECT_EQ(s.events[3].key, Key::Escape);
}

TEST(InputScriptParse, EachBadLineIsOneErrorWithItsLineNumber) {
    // The error column holds only the start of the expected message, so long endings such as the
    // list of known keys can grow without touching the table.
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"click Canvas/Play", "s.txt:2: \"click\" is not a time in seconds"},
        {"-1 click Canvas/Play", "s.txt:2: the time -1 is before the start of the run"},
        {"nan key Space", "s.txt:2: \"nan\" is not a time"},
        {"1", "s.txt:2: an action is missing after the time"},
        {"1 jump", "s.txt:2: unknown action \"jump\""},
        {"1 click", "s.txt:2: click needs an object path"},
        {"1 click Canvas/Main Menu", "s.txt:2: click takes only an object path"},
        {"1 click \"\"", "s.txt:2: click needs an object path, not an empty one"},
        {"1 down \"Canvas/Play", "s.txt:2: a quote is not closed"},
        {"1 key F13",
         "s.txt:2: unknown key \"F13\" (known: Escape, Space, Return, Tab, Backspace, Left"},
        {"1 key", "s.txt:2: key needs a key name"},
        {"1 axis Vertical 1", "s.txt:2: unknown axis \"Vertical\""},
        {"1 axis Horizontal 2", "s.txt:2: axis value \"2\" is not a number from -1 to 1"},
        {"1 axis Horizontal left", "s.txt:2: axis value \"left\""},
        {"1 call Canvas canvascontrolscript",
         "s.txt:2: call needs an object path, a component type"},
        {"1 call Canvas c kod four", "s.txt:2: call argument \"four\" is not a whole number"},
        {"1 call Canvas c kod 1 2", "s.txt:2: call takes only"},
        {"1 app quit", "s.txt:2: app needs pause or resume, not \"quit\""},
        {"1 network maybe", "s.txt:2: network needs on or off"},
        {"1 clock soon", "s.txt:2: clock jump \"soon\" is not a number of seconds"},
        {"1 clock ++5", "s.txt:2: clock jump \"++5\""},
        {"1 dump", "s.txt:2: dump needs a file name"},
        {"1 dump out/after pause.json", "s.txt:2: dump takes only a file name"},
        {"1 frame", "s.txt:2: frame needs its length in seconds"},
        {"1 frame 0.5 0.5", "s.txt:2: frame takes only its length in seconds"},
        {"1 frame 0", "s.txt:2: frame length \"0\" is not a number of seconds from 0.001 to 86400"},
        {"1 frame -0.5", "s.txt:2: frame length \"-0.5\" is not a number of seconds"},
        {"1 frame 0.0009", "s.txt:2: frame length \"0.0009\" is not a number of seconds"},
        {"1 frame 86400.5", "s.txt:2: frame length \"86400.5\" is not a number of seconds"},
        {"1 frame nan", "s.txt:2: frame length \"nan\""},
        {"1 frame inf", "s.txt:2: frame length \"inf\""},
        {"1 frame 1e999", "s.txt:2: frame length \"1e999\""},
        {"1 frame 2s", "s.txt:2: frame length \"2s\""},
        {"1 set A kod4 cansayisi", "s.txt:2: set needs an object path, a component type, a field"},
        {"1 set A kod4 cansayisi 1 2", "s.txt:2: set takes only an object path"},
        {"1 set \"\" kod4 cansayisi 1",
         "s.txt:2: set needs a non-empty object path, component type and field"},
        {"1 set A \"\" cansayisi 1", "s.txt:2: set needs a non-empty object path"},
        {"1 set A kod4 \"\" 1", "s.txt:2: set needs a non-empty object path"},
        {"1 velocity A 1", "s.txt:2: velocity needs an object path and two speeds"},
        {"1 velocity A 1 2 3", "s.txt:2: velocity takes only an object path and two speeds"},
        {"1 velocity \"\" 1 2", "s.txt:2: velocity needs an object path, not an empty one"},
        {"1 velocity A fast 0",
         "s.txt:2: velocity \"fast\" is not a number of units per second from -100000 to 100000"},
        {"1 velocity A 0 nan", "s.txt:2: velocity \"nan\" is not a number"},
        {"1 velocity A 0 -100001", "s.txt:2: velocity \"-100001\" is not a number"},
        {"1 velocity A 1e39 0", "s.txt:2: velocity \"1e39\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh script and error for each case, so that nothing left by one case can satisfy the
        // checks of the next.
        InputScript s;
        std::string error;
        // A good line before the bad one: nothing of the script survives the error.
        EXPECT_FALSE(parseInputScript(std::string("0 key Space\n") + c.line + "\n3 key R\n",
                                      "s.txt", s, error));
        // rfind from position 0 can match only at the very start, so this asks whether the message
        // begins with the expected text. The "s.txt:2:" in it proves that lines count from 1,
        // since the bad line comes second.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // The good line before the bad one would have made an event; a caller that gets false must
        // not be left with half a script.
        EXPECT_TRUE(s.events.empty());
    }
}

TEST(InputScriptParse, AnUnreadableFileIsAnError) {
    InputScript s;
    std::string error;
    // No line was read, so the message carries the path without a line number, and it is compared
    // whole.
    EXPECT_FALSE(loadInputScript("/no/such/script.txt", s, error));
    EXPECT_EQ(error, "/no/such/script.txt: cannot read the input script");
}

}  // namespace
}  // namespace tf
