// The in-level buttons and pause, through the canvas template every level includes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/audio.h"
#include "host/scene_loader.h"
#include "progress/canvascontrolscript.h"
#include "progress/menu_fields.h"
#include "support/canvas_level.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::Fixture;
using testing::loadCanvasLevel;

// Loads a level with the shared canvas and presses its buttons as a player would, then judges the
// result by the stored switches, the music source, the marks and the game's time scale. Level
// fills the store first, loads the canvas level and runs one frame, so each test begins with a
// level that has started. Pausing takes effect in two stages, the panel first and the stopped time
// a moment later, which is why many tests count single frames.
struct Level {
    Fixture f;
    // The switches are stored before the level loads because the canvas applies them at its start.
    // Both lives are set to "var", so a test that needs a lost life changes that itself.
    explicit Level(int musicon = 1, int soundon = 1) {
        f.store().setInt("musicon", musicon);
        f.store().setInt("soundon", soundon);
        f.store().setText("canbir", "var");
        f.store().setText("caniki", "var");
        loadCanvasLevel(f);
        f.run(1);
    }
    AudioSource& music() { return *f.obj("Canvas/Buttons/Music").audio(); }
    bool musicMark() { return f.obj("Canvas/Buttons/Music/MusicBlock").activeSelf(); }
    bool soundMark() { return f.obj("Canvas/Buttons/Sound/SoundBlock").activeSelf(); }
    float scale() { return f.game().time().timeScale; }
    // The panel is shown and hidden through its scale, not its active flag, so activeSelf would
    // not tell.
    bool panelShown() { return f.obj("Canvas/Buttons").localScale().x == 1; }
    bool pauseButtonShown() { return f.obj("Canvas/StopButton").activeSelf(); }
    void press(const std::string& button) {
        f.click("Canvas/" + button);
        f.run(1);
    }
    // Not the opposite of paused(): in the frame after a press on pause the panel is already shown
    // while time still runs, and then neither holds.
    bool running() { return scale() == 1 && !panelShown() && pauseButtonShown(); }
    bool paused() { return scale() == 0 && panelShown() && !pauseButtonShown(); }
};

TEST(Canvas, StoredSwitchesAtTheLevelStart) {
    struct Case {
        int musicon, soundon;
        bool playing;
        int pauses;
        bool musicMark, soundMark;  // the template starts with both marks hidden
    };
    // A stored 0 pauses the music once and shows the mark. For 5 and 7 neither branch applies, so
    // the music is neither played nor paused and the marks stay hidden as in the template.
    const Case cases[] = {
        {1, 1, true, 0, false, false},
        {0, 0, false, 1, true, true},
        {5, 7, false, 0, false, false},  // unknown values: left as the scene set them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.musicon) + "/" + std::to_string(c.soundon));
        Level l(c.musicon, c.soundon);
        EXPECT_EQ(l.music().isPlaying(), c.playing);
        EXPECT_EQ(l.music().pauseCount(), c.pauses);
        EXPECT_EQ(l.musicMark(), c.musicMark);
        EXPECT_EQ(l.soundMark(), c.soundMark);
        EXPECT_TRUE(l.running());
    }
}

TEST(Canvas, MusicOffAtStartThenTheMusicButtonPlaysIt) {
    Level l(0);
    l.press("Buttons/Music");
    EXPECT_EQ(l.f.store().getInt("musicon"), 1);
    EXPECT_TRUE(l.music().isPlaying());
    EXPECT_FALSE(l.musicMark());
}

TEST(Canvas, MusicButtonTwiceStopsThenStartsFromTheBeginning) {
    Level l(1);
    l.press("Buttons/Music");
    EXPECT_EQ(l.f.store().getInt("musicon"), 0);
    EXPECT_EQ(l.music().stopCount(), 1);  // a stop, not a pause
    EXPECT_EQ(l.music().pauseCount(), 0);
    EXPECT_TRUE(l.musicMark());
    l.press("Buttons/Music");
    EXPECT_EQ(l.f.store().getInt("musicon"), 1);
    EXPECT_TRUE(l.music().isPlaying());
    EXPECT_FALSE(l.musicMark());
}

TEST(Canvas, SoundButtonSwitchesAndIgnoresUnknownValues) {
    struct Case {
        int stored, written;
        bool mark;
    };
    // 1 and 0 swap and the mark follows. 3 is written back unchanged or not at all, and the mark
    // stays as it was.
    for (const Case c : {Case{1, 0, true}, Case{0, 1, false}, Case{3, 3, false}}) {
        SCOPED_TRACE(c.stored);
        Level l(1, c.stored);
        l.press("Buttons/Sound");
        EXPECT_EQ(l.f.store().getInt("soundon"), c.written);
        EXPECT_EQ(l.soundMark(), c.mark);
    }
}

TEST(Canvas, PauseFreezesTimeAfterAHundredthOfASecondAndResumeUndoesIt) {
    Level l;
    l.f.click("Canvas/StopButton");
    l.f.run(1);
    EXPECT_TRUE(l.panelShown());
    EXPECT_FALSE(l.pauseButtonShown());
    EXPECT_EQ(l.scale(), 1);  // the freeze waits 0.01 s of game time
    // A frame lasts 1/60 s, about 0.017 s, so one more is enough to pass the 0.01 s wait.
    l.f.run(1);
    EXPECT_TRUE(l.paused());
    // Frames go on while the time scale is 0; the pause must hold through them.
    l.f.run(30);
    EXPECT_TRUE(l.paused());
    l.press("Buttons/Resume");
    EXPECT_TRUE(l.running());
    // Half a second more, to show that no delayed freeze is still waiting.
    l.f.run(30);
    EXPECT_TRUE(l.running());
}

TEST(Canvas, ResumeRightAfterPauseIsNotFollowedByAFreeze) {
    Level l;
    l.f.click("Canvas/StopButton");
    l.f.run(1);
    l.press("Buttons/Resume");  // before the pending freeze
    // Five frames, about 0.08 s, are well past the 0.01 s after which the freeze would have come.
    l.f.run(5);
    EXPECT_TRUE(l.running());
}

TEST(Canvas, LeavingThePausedPanelRunsTheNextSceneAtFullSpeed) {
    struct Case {
        const char* button;
        int index;  // the scene loaded
    };
    for (const Case c : {Case{"Buttons/Restart", 5}, Case{"Buttons/Menu", 0}}) {
        SCOPED_TRACE(c.button);
        Level l;
        l.press("StopButton");
        // press has run the frame that shows the panel; this one brings the freeze.
        l.f.run(1);
        ASSERT_TRUE(l.paused());
        l.f.click(std::string("Canvas/") + c.button);
        l.f.run(2);
        EXPECT_EQ(l.f.game().loads().back().index, c.index);
        EXPECT_EQ(l.f.game().scene()->index(), c.index);
        // The time scale belongs to the game, not to a scene, so a 0 left over from the pause
        // would stop the new scene too.
        EXPECT_EQ(l.scale(), 1);
    }
}

TEST(Canvas, BackgroundPausesOnlyWhileTheSecondLifeIsLeft) {
    struct Case {
        const char* caniki;
        bool resume;  // coming back rather than leaving
        bool pauses;
    };
    const Case cases[] = {
        {"var", false, true},
        {"var", true, true},
        {"2026-12-23 10:10:00", false, false},
        {"2026-12-23 10:10:00", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caniki) + (c.resume ? " resume" : " pause"));
        Level l;
        // Changed after the level has started, so the outcome depends on the value found when the
        // application is paused or resumed.
        l.f.store().setText("caniki", c.caniki);
        if (c.resume)
            l.f.game().applicationResume();
        else
            l.f.game().applicationPause();
        l.f.run(1);
        EXPECT_EQ(l.paused(), c.pauses);
        // Without the second life the level must be left entirely alone, not half paused.
        EXPECT_EQ(l.running(), !c.pauses);
    }
}

TEST(Canvas, BackKeyPausesFromOneAndAHalfSecondsOn) {
    Level l;
    l.f.key(Key::Escape);
    l.f.run(2);
    EXPECT_TRUE(l.running());  // too early
    // Still true while the key is refused; it turns false once the opening 1.5 s are over.
    EXPECT_TRUE(testing::boolField(l.f.comp<canvascontrolscript>("Canvas"), "boolstop"));

    // Together with the three frames already run, this takes the level past 1.5 s.
    l.f.runSeconds(1.5f);
    EXPECT_FALSE(testing::boolField(l.f.comp<canvascontrolscript>("Canvas"), "boolstop"));
    l.f.key(Key::Escape);
    // Two frames, as with the pause button: one for the panel and one for the freeze.
    l.f.run(2);
    EXPECT_TRUE(l.paused());

    // Again on the paused panel: nothing, and the resumed level stays running.
    l.f.key(Key::Escape);
    l.f.run(2);
    l.press("Buttons/Resume");
    l.f.run(5);
    EXPECT_TRUE(l.running());
}

TEST(Canvas, UnknownCodesDoNothing) {
    Level l;
    auto& c = l.f.comp<canvascontrolscript>("Canvas");
    // The codes go straight to the method, as values that the buttons tested above have no need to
    // send.
    for (int code : {0, 7, -1}) c.butonSec(code);
    l.f.run(2);
    EXPECT_TRUE(l.running());
    EXPECT_EQ(l.f.game().loads().size(), 0u);
}

}  // namespace
}  // namespace tf
