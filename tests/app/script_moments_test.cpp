// The script actions that set up a moment: `set` checked against the game before a run
// and carried out on the scene, `velocity` on a body.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/headless_runner.h"
#include "app/input_script.h"
#include "host/body.h"
#include "host/dump.h"
#include "support/fixture.h"

namespace tf {
namespace {

using nlohmann::json;

// Script lines are followed here from text to effect. Each one is parsed and then checked by
// validateScript, which sees only the script and no scene. The table test stops there and compares
// the error text. The fixture tests go on to fire the event at a two-object scene and read the
// outcome back from the game dump, the log or the body. A parse failure is recorded without ending
// the test, so the caller still gets a script back.
InputScript parsed(const std::string& text) {
    InputScript s;
    std::string error;
    EXPECT_TRUE(parseInputScript(text, "s.txt", s, error)) << error;
    return s;
}

TEST(ScriptCheck, ASetThatCouldNeverWorkIsOneLine) {
    // anakarakterkontrol has fields of every kind.
    const struct {
        const char* line;
        const char* error;  ///< empty: the line is fine
    } cases[] = {
        {"1 set A anakarakterkontrol characterNo 2", ""},
        {"1 set A anakarakterkontrol characterNo +2", ""},
        {"1 set A anakarakterkontrol characterNo -1", ""},
        {"1 set A anakarakterkontrol wolfhareketiptal true", ""},
        {"1 set A anakarakterkontrol wolfhareketiptal false", ""},
        {"1 set A anakarakterkontrol horizontal -0.5", ""},
        {"1 set A anakarakterkontrol horizontal 1e3", ""},
        {"1 set A anakarakterkontrol startTime \"any text at all\"", ""},
        {"1 set A anakarakterkontrol startTime \"\"", ""},
        {"1 set A nosuchcomponent x 1", "s.txt:1: unknown component type \"nosuchcomponent\""},
        {"1 set A anakarakterkontrol nosuch 1",
         "s.txt:1: anakarakterkontrol has no field \"nosuch\" (it has interval, startTime, "
         "horizontal, characterNo, "},
        {"1 set A anakarakterkontrol SagClick 1",
         "s.txt:1: anakarakterkontrol has no field \"SagClick\""},
        {"1 set A anakarakterkontrol characterNo two",
         "s.txt:1: \"two\" does not fit anakarakterkontrol.characterNo, a whole number"},
        {"1 set A anakarakterkontrol characterNo 1.5", "s.txt:1: \"1.5\" does not fit"},
        {"1 set A anakarakterkontrol characterNo 99999999999",
         "s.txt:1: \"99999999999\" does not fit"},
        {"1 set A anakarakterkontrol characterNo \"\"", "s.txt:1: \"\" does not fit"},
        {"1 set A anakarakterkontrol wolfhareketiptal yes",
         "s.txt:1: \"yes\" does not fit anakarakterkontrol.wolfhareketiptal, true or false"},
        {"1 set A anakarakterkontrol wolfhareketiptal 1", "s.txt:1: \"1\" does not fit"},
        {"1 set A anakarakterkontrol horizontal nan",
         "s.txt:1: \"nan\" does not fit anakarakterkontrol.horizontal, a decimal number"},
        {"1 set A anakarakterkontrol horizontal 1e39", "s.txt:1: \"1e39\" does not fit"},
        {"1 set A anakarakterkontrol horizontal ++1", "s.txt:1: \"++1\" does not fit"},
        {"1 set A anakarakterkontrol kameraSonPos 1",
         "s.txt:1: anakarakterkontrol.kameraSonPos is a 3D vector, which set cannot write"},
        {"1 set A anakarakterkontrol fizik Hero",
         "s.txt:1: anakarakterkontrol.fizik is a reference, which set cannot write"},
        {"1 set A anakarakterkontrol fire x", "s.txt:1: anakarakterkontrol.fire is a template"},
        {"1 set A anakarakterkontrol sprites x",
         "s.txt:1: anakarakterkontrol.sprites is a list of sprites"},
        {"1 set A anakarakterkontrol canlar x",
         "s.txt:1: anakarakterkontrol.canlar is a list of references"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        // The verdict must agree with the table: accepted exactly when the expected error is
        // empty.
        const bool ok = validateScript(parsed(c.line), error);
        EXPECT_EQ(ok, *c.error == '\0') << error;
        // Searching back from position 0 can match only at the start, so the table may give just
        // the beginning of a long message, such as the one listing a component's fields. An empty
        // expectation matches any text, so for fine lines the check above is the one that counts.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_LT(error.size(), 300u) << error;
    }
}

// The two objects complement each other: Hero has a kod2 but no body, Box a body but no kod2, so
// each is also the wrong target for one of the actions.
class ScriptMoments : public ::testing::Test {
protected:
    void SetUp() override {
        // With a gravity scale of 0, nothing pulls on Box between steps and its velocity can be
        // compared exactly.
        f.load(R"({"objects": [
            {"name": "Hero", "components": [{"type": "kod2"}]},
            {"name": "Box", "body": {"gravityScale": 0}}]})");
    }
    // Parses `line` as line 4 of "m.txt" and fires it now.
    void fire(const std::string& line) {
        script = parsed("\n\n\n" + line);
        // Replaces the name given at parsing, so that log lines begin with "m.txt:4:".
        script.file = "m.txt";
        std::string error;
        // A failed ASSERT leaves only this helper: the event is not fired, but the calling test
        // carries on.
        ASSERT_TRUE(validateScript(script, error)) << error;
        std::vector<Key> pressed;
        fireEvent(f.game(), script, script.events.at(0), pressed);
    }
    // Looks the object up by path in a fresh dump, so every call sees the current values. It reads
    // the first component only, so the object must have one; an unknown path gives null.
    json fields(const std::string& path) {
        const json dump = dumpGame(f.game());
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o["components"][0]["fields"];
        return nullptr;
    }
    // Counts whole-line matches, so an expected count of 1 also catches a message logged twice.
    int logged(const std::string& line) {
        int n = 0;
        for (const std::string& l : f.logLines()) n += l == line;
        return n;
    }

    testing::Fixture f;
    InputScript script;
};

TEST_F(ScriptMoments, SetWritesTheFieldOfTheComponentOnThatObject) {
    fire("0 set Hero kod2 die true");
    EXPECT_EQ(fields("Hero")["die"], true);
    // Writing both values shows that the field really changes, whatever it started as.
    fire("0 set Hero kod2 die false");
    EXPECT_EQ(fields("Hero")["die"], false);
    fire("0 set Hero kod2 grounded true");
    EXPECT_EQ(fields("Hero")["grounded"], true);
    EXPECT_TRUE(f.logLines().empty());
}

TEST_F(ScriptMoments, WhatNamesNothingToChangeIsOneLogLineAndChangesNothing) {
    const json before = fields("Hero");
    // Without this, a failed lookup would give null both before and after, and the final
    // comparison would pass without proving anything.
    ASSERT_TRUE(before.is_object());
    fire("0 set Nobody kod2 die true");
    EXPECT_EQ(logged("m.txt:4: set: no object at \"Nobody\" in scene test"), 1);
    fire("0 set Box kod2 die true");
    EXPECT_EQ(logged("m.txt:4: set: \"Box\" has no kod2"), 1);
    fire("0 velocity Hero 1 2");
    EXPECT_EQ(logged("m.txt:4: velocity: \"Hero\" has no body"), 1);
    fire("0 velocity Nobody 1 2");
    EXPECT_EQ(logged("m.txt:4: velocity: no object at \"Nobody\" in scene test"), 1);
    // Four actions, four lines: none of them logged anything beyond the messages matched above.
    EXPECT_EQ(f.logLines().size(), 4u);
    EXPECT_EQ(fields("Hero"), before);
}

TEST_F(ScriptMoments, VelocityGivesTheBodyItsSpeedForTheNextSteps) {
    fire("0 velocity Box -4 2.5");
    f.run(1, 0.1f);  // five steps of 0.02 s
    const Object& box = f.obj("Box");
    EXPECT_FLOAT_EQ(box.body()->velocity().x, -4);
    EXPECT_FLOAT_EQ(box.body()->velocity().y, 2.5f);
    // Box starts at the origin, so 0.1 s at -4 and 2.5 units per second takes it to -0.4 and 0.25.
    // The tolerance absorbs rounding summed over the steps.
    EXPECT_NEAR(box.position().x, -0.4, 1e-4);
    EXPECT_NEAR(box.position().y, 0.25, 1e-4);
}

}  // namespace
}  // namespace tf
