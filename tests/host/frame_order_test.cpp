// The frame order, start timing, routines, safe references and end-of-frame removal,
// on scenes built by code (no scene files involved).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace tf {
namespace {

using Journal = std::vector<std::string>;

// Writes "<name>.<moment>" for every call it gets.
class Recorder : public Component {
    TF_COMPONENT(Recorder)
public:
    // Keeps a reference to the journal, so several recorders can write to one list and the order
    // of their calls can be compared.
    Recorder(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
    void start() override { note("start"); }
    // std::to_string prints six decimals, which is why the expected lines read "fixed(0.020000)".
    // Inside a fixed step deltaTime() gives the step length, not the frame time.
    void fixedStep() override { note("fixed(" + std::to_string(deltaTime()) + ")"); }
    void frame() override { note("frame"); }
    void lateFrame() override { note("late"); }
    void note(const std::string& what) { j_.push_back(name_ + "." + what); }
    void describe(Fields& f) override {
        // Makes "poke" callable by name, which is how a button's onClick entry reaches it.
        f.op("poke", [this] { note("poke"); });
    }

    Journal& j_;
    std::string name_;
};

struct World {
    // Installs a scene at once, because scene() dereferences without a check. The game owns the
    // scene, so references to its objects end with the next replaceScene.
    World() : game(Services{}) { game.replaceScene(std::make_unique<Scene>(game, -1, "test")); }
    Scene& scene() { return *game.scene(); }
    // The object takes ownership of the new component. The returned reference is good only while
    // the object keeps it.
    template <class C, class... A>
    C& add(Object& o, A&&... a) {
        return static_cast<C&>(o.addComponent(std::make_unique<C>(std::forward<A>(a)...)));
    }
    Game game;
    // Declared after the game and so destroyed before it: a component must not write to the
    // journal from its destructor.
    Journal j;
};

TEST(FrameOrder, StartThenFixedStepsThenInputFrameRoutinesLate) {
    World w;
    Object& o = w.scene().create("A");
    auto& r = w.add<Recorder>(o, w.j, "A");
    o.addButton().onClick.push_back({"A", "Recorder", "poke", 0});
    // The click is only queued here. It is delivered inside the next frame, after the fixed steps
    // and before the frame calls, so "A.poke" stands between them.
    w.game.click(o);
    w.game.frame(0.045f);  // two fixed steps, 0.005 s carried over
    const Journal want = {"A.start", "A.fixed(0.020000)", "A.fixed(0.020000)",
                          "A.poke",  "A.frame",           "A.late"};
    EXPECT_EQ(w.j, want);
    w.j.clear();
    w.game.frame(0.015f);  // 0.005 + 0.015 = one more step
    EXPECT_EQ(w.j, (Journal{"A.fixed(0.020000)", "A.frame", "A.late"}));
    (void)r;
}

TEST(FrameOrder, ANewSceneStartsItsFixedStepsAfresh) {
    World w;
    w.add<Recorder>(w.scene().create("A"), w.j, "A");
    w.game.frame(0.015f);  // less than a step, carried over
    // Had the old scene's 0.015 s been kept, the next frame would reach 0.03 s and B would get a
    // fixed step.
    w.game.replaceScene(std::make_unique<Scene>(w.game, -1, "next"));
    w.add<Recorder>(w.scene().create("B"), w.j, "B");
    w.j.clear();
    w.game.frame(0.015f);  // the new scene's own 0.015 s: no step yet
    EXPECT_EQ(w.j, (Journal{"B.start", "B.frame", "B.late"}));
}

TEST(FrameOrder, FrameTimeIsClampedAndScaled) {
    World w;
    w.add<Recorder>(w.scene().create("A"), w.j, "A");
    w.game.frame(1.0f);
    // However long the real gap, a frame counts as at most a third of a second, which also bounds
    // the number of fixed steps it can run.
    EXPECT_FLOAT_EQ(w.game.time().frameTime, 1.0f / 3.0f);
    int steps = 0;
    // rfind with position 0 matches only at the start of the line, so this counts the lines that
    // begin with "A.fixed".
    for (const auto& line : w.j) steps += line.rfind("A.fixed", 0) == 0;
    EXPECT_EQ(steps, 16);  // 0.333 s holds sixteen 0.02 s steps

    w.j.clear();
    w.game.time().timeScale = 0;
    // About 0.013 s is still carried over from the sixteen steps (0.32 of 0.333 s). Scaled time
    // adds nothing to it, so no step comes due.
    w.game.frame(0.1f);
    EXPECT_EQ(w.game.time().frameTime, 0.0f);
    EXPECT_EQ(w.j, (Journal{"A.frame", "A.late"}));  // frames go on, physics stands still
}

TEST(FrameOrder, StartWaitsForActiveAndEnabledAndComesBeforeFirstCall) {
    World w;
    Object& parent = w.scene().create("P");
    Object& child = w.scene().create("C", &parent);
    auto& off = w.add<Recorder>(child, w.j, "C");
    off.setEnabled(false);
    // The child now has two reasons to stay silent: its parent is off and its own component is
    // off. They are lifted one at a time below.
    parent.setActive(false);
    w.game.frame(0.02f);
    EXPECT_TRUE(w.j.empty());

    parent.setActive(true);
    w.game.frame(0.02f);
    EXPECT_TRUE(w.j.empty()) << "a switched-off component gets no start";

    off.setEnabled(true);
    w.game.frame(0.02f);
    // One fixed step, though three frames of 0.02 s have passed: steps missed while switched off
    // are not made up later.
    EXPECT_EQ(w.j, (Journal{"C.start", "C.fixed(0.020000)", "C.frame", "C.late"}));
}

// Makes a copy of a template-like object during its frame call.
class Spawner : public Component {
    TF_COMPONENT(Spawner)
public:
    Spawner(Journal& j) : j_(j) {}
    void frame() override {
        // Spawns once only, so the journal holds the calls of a single copy.
        if (done_) return;
        done_ = true;
        Object& copy = scene().create("copy");
        copy.addComponent(std::make_unique<Recorder>(j_, "copy"));
    }
    Journal& j_;
    bool done_ = false;
};

TEST(FrameOrder, ObjectMadeDuringAFrameStartsBeforeItsOwnFirstFrameCall) {
    World w;
    w.add<Spawner>(w.scene().create("S"), w.j);
    w.game.frame(0.01f);
    // The copy gets no call in the frame that made it, not even its start.
    EXPECT_TRUE(w.j.empty());
    w.game.frame(0.01f);
    // 0.01 s carried over plus 0.01 s makes one step, and start comes before that fixed step too.
    EXPECT_EQ(w.j, (Journal{"copy.start", "copy.fixed(0.020000)", "copy.frame", "copy.late"}));
}

// --- routines -------------------------------------------------------------------------

class Timer : public Component {
    TF_COMPONENT(Timer)
public:
    explicit Timer(Journal& j) : j_(j) {}
    // The name is taken by value because the coroutine goes on after the call has returned; a
    // reference to the caller's string could dangle after the first wait.
    Routine ticks(std::string name) {
        j_.push_back(name + " begins");
        co_await wait(0.5);
        j_.push_back(name + " after 0.5");
        co_await wait(0.5);
        j_.push_back(name + " after 1.0");
    }
    // Keeps only the newest handle. Beginning again without end() leaves the earlier routine
    // running with no way to stop it from here.
    RoutineHandle begin(const std::string& name) { return h = startRoutine(ticks(name)); }
    void end() { stopRoutine(h); }
    Journal& j_;
    RoutineHandle h;
};

void runSeconds(Game& g, double s) {
    // Adding 0.5 rounds to the nearest frame count: 0.29 * 100 comes out just under 29 in floating
    // point, and the bare cast would give 28.
    for (int i = 0; i < static_cast<int>(s * 100 + 0.5); ++i) g.frame(0.01f);
}

TEST(Routines, RunToFirstWaitAtOnceThenByGameTime) {
    World w;
    auto& t = w.add<Timer>(w.scene().create("T"), w.j);
    w.game.frame(0.01f);
    t.begin("r");
    EXPECT_EQ(w.j, (Journal{"r begins"}));
    // 0.48 s stays short of the wait and the next 0.03 s goes past it, so small float errors in
    // the summed time cannot decide the result.
    runSeconds(w.game, 0.48);
    EXPECT_EQ(w.j.size(), 1u);
    runSeconds(w.game, 0.03);
    EXPECT_EQ(w.j.back(), "r after 0.5");

    w.game.time().timeScale = 0;  // waits stand still while paused
    // Two seconds of frames would finish the second wait several times over if it did not follow
    // scaled time.
    runSeconds(w.game, 2);
    EXPECT_EQ(w.j.size(), 2u);
    w.game.time().timeScale = 1;
    runSeconds(w.game, 0.5);
    EXPECT_EQ(w.j.back(), "r after 1.0");
}

TEST(Routines, StopCancelsThatInstanceAndStartingAgainIsFresh) {
    World w;
    auto& t = w.add<Timer>(w.scene().create("T"), w.j);
    w.game.frame(0.01f);
    t.begin("first");
    runSeconds(w.game, 0.2);
    t.end();
    EXPECT_FALSE(t.h);
    t.begin("second");
    // Long enough for "first" to have passed its wait as well, 0.2 + 0.55 s after it began, so the
    // missing "first after 0.5" shows that it was cancelled.
    runSeconds(w.game, 0.55);
    EXPECT_EQ(w.j, (Journal{"first begins", "second begins", "second after 0.5"}));
    t.end();
    t.end();  // stopping twice or after the end is harmless
}

TEST(Routines, EndWithTheirObjectAtOnce) {
    World w;
    Object& o = w.scene().create("T");
    auto& t = w.add<Timer>(o, w.j);
    w.game.frame(0.01f);
    t.begin("r");
    w.scene().destroy(o);
    // Checked before any frame runs: the object itself stays until the end of the frame, but its
    // routines are gone at once.
    EXPECT_EQ(w.scene().routines().count(), 0u);
    runSeconds(w.game, 1.2);
    EXPECT_EQ(w.j, (Journal{"r begins"}));
}

// --- safe references and removal ------------------------------------------------------

class Follower : public Component {
    TF_COMPONENT(Follower)
public:
    void describe(Fields& f) override { f("target", target); }
    void frame() override {
        // Counted before the reference is read, so a call that breaks off on the next line still
        // shows in `frames`.
        ++frames;
        // Reading through an empty reference throws, which leaves `seen` unchanged; the game
        // catches it and logs the message.
        const Vec3 p = target->position();  // unchecked, as the game code does
        seen = p.x;
    }
    Ref<Object> target;
    int frames = 0;
    float seen = 0;
};

TEST(SafeReferences, EmptyAfterRemovalAtEndOfFrameAndReportedOnce) {
    World w;
    Object& target = w.scene().create("Target");
    target.setPosition({3, 0, 0});
    auto& f = w.add<Follower>(w.scene().create("Follower"));
    f.target.setLabel("target");
    f.target.reset(w.scene().shared(target));
    w.game.frame(0.01f);
    EXPECT_EQ(f.seen, 3);

    w.scene().destroy(target);
    EXPECT_TRUE(f.target) << "removal takes effect at the end of the frame";
    EXPECT_NE(w.scene().find("Target").get(), nullptr);
    // The target can still be read during this frame's calls and is removed at its end, so the
    // follower's second call completes normally.
    w.game.frame(0.01f);
    EXPECT_FALSE(f.target);
    EXPECT_EQ(w.scene().find("Target").get(), nullptr);

    // Leaves only the report of the next frame, the first one with an empty reference, to be
    // counted.
    w.game.log().clear();
    w.game.frame(0.01f);
    EXPECT_EQ(f.frames, 3) << "the call ran up to the empty reference";
    ASSERT_EQ(w.game.log().lines().size(), 1u);
    EXPECT_EQ(w.game.log().lines()[0],
              "test: Follower: Follower.target: object is missing (removed or never set) (in "
              "frame; the call was abandoned)");
}

TEST(Removal, TakesChildrenAndHappensAtEndOfFrame) {
    World w;
    Object& p = w.scene().create("P");
    Object& c = w.scene().create("C", &p);
    w.add<Recorder>(c, w.j, "C");
    w.game.frame(0.01f);
    w.j.clear();
    w.scene().destroy(p);
    // Without the removal, 0.02 s would bring C a fixed step, a frame call and a late call. C is
    // silent although only its parent was destroyed.
    w.game.frame(0.02f);
    EXPECT_TRUE(w.j.empty()) << "an object on its way out gets no more calls";
    EXPECT_EQ(w.scene().byPath("P/C"), nullptr);
    EXPECT_EQ(w.scene().objects().size(), 0u);
}

TEST(FindByName, FirstActiveObjectWithExactlyThatName) {
    World w;
    Object& a = w.scene().create("kod4");
    Object& b = w.scene().create("kod4");
    // A longer name with the same beginning, to catch a lookup that matches prefixes; the search
    // for "kod" at the end tries it the other way round.
    w.scene().create("kod45");
    a.setActive(false);
    EXPECT_EQ(w.scene().find("kod4").get(), &b);
    a.setActive(true);
    EXPECT_EQ(w.scene().find("kod4").get(), &a);
    EXPECT_EQ(w.scene().find("kod").get(), nullptr);
}

// Lookups remember what a name found last time: a name asked for before its object
// exists, a text changed in place, an object renamed and re-indexed, or one removed
// must still give today's answer.
TEST(FindByName, RememberedLookupsStayTrue) {
    World w;
    // Asked before the object exists on purpose: a remembered miss must be dropped once an object
    // of that name is created.
    EXPECT_EQ(w.scene().find("Later").get(), nullptr);
    Object& later = w.scene().create("Later");
    EXPECT_EQ(w.scene().find("Later").get(), &later);

    Object& yer = w.scene().create("yer2");
    std::string name = "Later";  // the same buffer holds another name next time
    EXPECT_EQ(w.scene().find(name).get(), &later);
    name = "yer2";
    EXPECT_EQ(w.scene().find(name).get(), &yer);

    yer.name = "yer3";
    // `name` is a plain field, so writing to it does not update the lookups. indexName must follow
    // each rename, or the object would still be found under its old name.
    w.scene().indexName(yer);
    EXPECT_EQ(w.scene().find("yer2").get(), nullptr);
    EXPECT_EQ(w.scene().find("yer3").get(), &yer);

    const Ref<Object> held = w.scene().find("Later");
    w.scene().destroy(later);
    w.game.frame(0.02f);
    EXPECT_EQ(w.scene().find("Later").get(), nullptr);
    EXPECT_EQ(held.get(), nullptr);
    // A reference from find() is labelled with the search that made it and keeps the label after
    // the object is gone, so an error message can still say what was looked for.
    EXPECT_EQ(held.label(), "find(\"Later\")");
}

}  // namespace
}  // namespace tf
