// The main menu as the player meets it: the real AnaMenu scene with an in-memory store.
#include <gtest/gtest.h>

#include "host/ad_service.h"
#include "host/animator.h"
#include "host/audio.h"
#include "host/widgets.h"
#include "progress/MenuKontrol.h"
#include "progress/menu_fields.h"
#include "progress/store_keys.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::Fixture;

// Runs the menu scene against a store each test fills first, then checks the labels, buttons,
// panels, store and scene loads it leaves. The order matters: the store is written before the
// scene loads, and frames are run before anything is checked, because the menu takes its state
// from the store while starting and in its fixed steps. Input goes in through clicks on scene
// paths, the Escape key, or direct calls of the button handler with a code. Tests that walk a
// table of cases which need different stored values build a new fixture for each, so nothing
// stored by one case reaches the next.
const std::string kLevels = "Menu/Panels/LevelPanel/leveller/Level";
const std::string kLocks = "Menu/Panels/LevelPanel/kilitler/Lock";
const std::string kStars = "Menu/Panels/LevelPanel/yildizlar/Stars";

class MenuTest : public ::testing::Test {
protected:
    // The advert service has to be in place before a scene is loaded, so it is registered here and
    // not in `open()`. The game gets only a pointer, and `ads` must therefore live longer than the
    // game.
    MenuTest() { f.game().setAds(&ads); }

    /// Opens the menu and runs long enough for a few fixed steps.
    void open() {
        // Loading is kept out of the constructor so that a test can fill the store first; values
        // written after this call miss the menu's start.
        f.loadScene("AnaMenu");
        f.run(5);
    }
    // Scene numbers count from 1 and are appended straight to the path, so scene 5 gives
    // ".../leveller/Level5". The same number finds the matching lock and stars.
    Object& level(int scene) { return f.obj(kLevels + std::to_string(scene)); }
    Object& lock(int scene) { return f.obj(kLocks + std::to_string(scene)); }
    Object& stars(int scene) { return f.obj(kStars + std::to_string(scene)); }
    MenuKontrol& menu() { return f.comp<MenuKontrol>("Menu"); }
    // A negative argument gives a moment in the past, by the fixture's clock and not the
    // machine's. For instance `moment(-65)` is the text stored for a life lost 65 seconds ago.
    std::string moment(double secondsFromNow) {
        return formatDateTime(f.clock().nowUtc() + static_cast<UtcSeconds>(secondsFromNow));
    }
    /// The last scene load asked for after the menu opened (−1 when none).
    int loadedAfterMenu() {
        // The first entry is the load of the menu itself, so a list of one means that no level was
        // asked for. With more entries the last one counts.
        const auto& loads = f.game().loads();
        return loads.size() > 1 ? loads.back().index : -1;
    }

    ScriptedAdService ads;  // outlives the fixture's scenes
    Fixture f;
};

// With an empty store the menu writes its own starting values, yet leaves "kacincilevel" absent.
// Later code can thus tell a first run from stored progress by the key alone.
TEST_F(MenuTest, FirstRunSeedsTheStoreAndUnlocksNothing) {
    open();
    EXPECT_EQ(f.store().getText("canbir"), "var");
    EXPECT_EQ(f.store().getText("caniki"), "var");
    EXPECT_EQ(f.store().getInt("musicon"), 1);
    EXPECT_EQ(f.store().getInt("soundon"), 1);
    EXPECT_FALSE(f.store().hasKey("kacincilevel"));

    EXPECT_EQ(f.obj("Menu/Lives/CanText").text()->text, "X2");
    EXPECT_FALSE(f.obj("Menu/Lives/Saat").image()->enabled);
    EXPECT_FALSE(f.obj("Menu/Lives/TimeText").text()->enabled);
    EXPECT_TRUE(f.obj("Menu").audio()->isPlaying());
    EXPECT_FALSE(f.obj("Menu/Panels/SettingsPanel/Music/MusicBlock").activeSelf());
    EXPECT_FALSE(f.obj("Menu/ReklamYeri").activeSelf());

    // The scene opens the story intro; the code unlocks nothing.
    EXPECT_TRUE(level(1).button()->interactable);
    // Button 1 is left out of the button check because it is enabled from the start, although its
    // lock is still shown. Locks and empty stars are checked for all sixteen.
    for (int s = 1; s <= 16; ++s) {
        if (s > 1) {
            EXPECT_FALSE(level(s).button()->interactable) << s;
        }
        EXPECT_TRUE(lock(s).activeSelf()) << s;
        EXPECT_EQ(stars(s).image()->sprite.name, "ui/stars_0") << s;
    }
    EXPECT_EQ(testing::intField(menu(), "toplamyildizsayisi"), 0);
    EXPECT_EQ(testing::intField(menu(), "asilcansayisi"), 2);
    // The advert message is the one line a normal start may log; any other line fails the test and
    // is printed.
    for (const auto& line : f.logLines())
        if (line != "Reklam Hazir") ADD_FAILURE() << line;
}

// Progress of 3 opens scenes 1 to 3 and leaves 4 to 16 locked. Each star picture follows the count
// stored for its own level.
TEST_F(MenuTest, UnlockedLevelsShowTheirButtonsLocksAndStars) {
    f.store().setInt("kacincilevel", 3);
    f.store().setInt("1.leveldekiyildizlar", 3);
    f.store().setInt("2.leveldekiyildizlar", 1);
    f.store().setInt("3.leveldekiyildizlar", 0);
    f.store().setInt("4.leveldekiyildizlar", 2);  // beyond the unlocked levels: not counted
    open();
    const char* pictures[] = {"ui/stars_3", "ui/stars_1", "ui/stars_0"};
    for (int s = 1; s <= 3; ++s) {
        EXPECT_TRUE(level(s).button()->interactable) << s;
        EXPECT_FALSE(lock(s).activeSelf()) << s;
        EXPECT_EQ(stars(s).image()->sprite.name, pictures[s - 1]) << s;
    }
    for (int s = 4; s <= 16; ++s) {
        EXPECT_FALSE(level(s).button()->interactable) << s;
        EXPECT_TRUE(lock(s).activeSelf()) << s;
    }
    // 3 + 1 + 0 gives 4. The 2 stars stored for level 4 would make it 6 if locked levels were
    // counted.
    EXPECT_EQ(testing::intField(menu(), "toplamyildizsayisi"), 4);
}

// Checks both sides of the limit: at 34 stars the click on level 16 loads nothing and shows the
// panel about missing stars, at 35 it loads scene 16.
TEST_F(MenuTest, FinalLevelNeedsThirtyFiveStars) {
    struct Case {
        int total;
        bool loads;
    };
    for (const Case c : {Case{34, false}, Case{35, true}}) {
        SCOPED_TRACE(c.total);
        Fixture g;
        g.game().setAds(&ads);
        g.store().setInt("kacincilevel", 16);
        // Deals the total out three at a time. For 34, levels 1 to 11 get 3 each, level 12 gets
        // the last 1, and from level 13 on `left` is negative and is held at 0. For 35, level 12
        // gets 2.
        for (int s = 1, left = c.total; s <= 15; ++s, left -= 3)
            g.store().setInt(progress::starsKey(s), std::clamp(left, 0, 3));
        g.loadScene("AnaMenu");
        g.run(5);
        g.click(kLevels + "16");
        g.run(2);
        const auto& loads = g.game().loads();
        // Index 0 is the menu's own load, still the last in the list when the click was refused.
        EXPECT_EQ(loads.back().index, c.loads ? 16 : 0);
        if (!c.loads) {
            // This panel is shown and hidden by its scale, not by its active flag: {1, 1.4, 1} is
            // open and x = 0 is closed.
            const Vec3 s = g.obj("Menu/GerekliYildiz").localScale();
            EXPECT_EQ(s.x, 1);
            EXPECT_FLOAT_EQ(s.y, 1.4f);
            EXPECT_EQ(s.z, 1);
            g.click("Menu/GerekliYildiz/Ok");  // code 10
            g.run(1);
            EXPECT_EQ(g.obj("Menu/GerekliYildiz").localScale().x, 0);
        }
    }
}

// One life is lost and the other is "var", so a life remains and the click on an unlocked level
// below 16 goes straight to its scene.
TEST_F(MenuTest, OrdinaryLevelStartsWhileALifeIsLeft) {
    f.store().setInt("kacincilevel", 5);
    f.store().setText("canbir", moment(-65));  // one life left
    f.store().setText("caniki", "var");
    open();
    f.click(kLevels + "5");
    f.run(2);
    EXPECT_EQ(loadedAfterMenu(), 5);
}

// The second life's moment lies 20 minutes after the first, here 19 minutes in the future, which
// is how the store looks when both are lost. All levels are unlocked, so only the lack of lives
// can stop the load.
TEST_F(MenuTest, WithNoLifeEveryLevelButtonOpensTheAdvertPanel) {
    f.store().setInt("kacincilevel", 16);
    f.store().setText("canbir", moment(-60));
    f.store().setText("caniki", moment(-60 + 20 * 60));
    open();
    EXPECT_EQ(f.obj("Menu/Lives/CanText").text()->text, "X0");
    // Takes the first level, an ordinary one and the final one. The panel is closed after each
    // click, so that the next click has to open it again by itself.
    for (int s : {1, 2, 16}) {
        f.click(kLevels + std::to_string(s));
        f.run(1);
        EXPECT_TRUE(f.obj("Menu/ReklamYeri").activeSelf()) << s;
        f.click("Menu/ReklamYeri/Close");  // code 7
        f.run(1);
        EXPECT_FALSE(f.obj("Menu/ReklamYeri").activeSelf()) << s;
    }
    EXPECT_EQ(loadedAfterMenu(), -1);
}

// The expected texts follow 19 minus the whole minutes passed, then 59 minus the remaining
// seconds, with no padding. 65 s is 1:05 and gives 18:54; 595 s is 9:55 and gives 10:4; 3900 s is
// 65:00 and gives -46:59.
TEST_F(MenuTest, LivesDisplayFollowsTheStore) {
    struct Case {
        const char* what;
        double firstLostAgo;  // < 0: available
        bool secondLost;
        const char* lives;
        const char* countdown;  // both countdown texts
    };
    const Case cases[] = {
        {"two lives", -1, false, "X2", ""},
        {"lost 65 s ago", 65, false, "X1", "18:54"},
        {"lost 9 min 55 s ago", 595, false, "X1", "10:4"},
        {"both lost", 120, true, "X0", "17:59"},
        // Back in the first refresh after the game was closed for an hour: the countdown
        // is still written in that call, the display already shows two lives.
        {"lost 1 h 5 min ago", 3900, false, "X2", "-46:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture g;
        g.game().setAds(&ads);
        const UtcSeconds now = g.clock().nowUtc();
        // The countdown is written in the first fixed step, before the clock moves on.
        g.store().setText("canbir", c.firstLostAgo < 0
                                        ? "var"
                                        : formatDateTime(now - (UtcSeconds)c.firstLostAgo));
        g.store().setText("caniki", c.secondLost
                                        ? formatDateTime(now - (UtcSeconds)c.firstLostAgo + 1200)
                                        : "var");
        g.loadScene("AnaMenu");
        g.run(2, 0.02f);  // exactly one fixed step per frame
        EXPECT_EQ(g.obj("Menu/Lives/CanText").text()->text, c.lives);
        // The clock picture and the countdown are visible only while a life is missing. Hiding the
        // label does not clear its text, so the text is compared separately, even for two lives.
        const bool waiting = std::string(c.lives) != "X2";
        EXPECT_EQ(g.obj("Menu/Lives/Saat").image()->enabled, waiting);
        EXPECT_EQ(g.obj("Menu/Lives/TimeText").text()->enabled, waiting);
        EXPECT_EQ(g.obj("Menu/Lives/TimeText").text()->text, c.countdown);
        EXPECT_EQ(g.obj("Menu/ReklamYeri/TimeText2").text()->text, c.countdown);
    }
}

// The second life counts from its own stored moment. Lost 1199 s ago, the first returns after 1 s;
// 2 s of the second wait have passed at the end, giving 19:57. After 25 minutes the second has
// waited 5:03, giving 14:56. After 65 minutes it has waited 45 minutes, so both are back.
TEST_F(MenuTest, ALifeThatIsBackNeverShowsANegativeCountdown) {
    // Both lives lost; the first comes back while the menu is open or was away for long.
    // In every fixed step a shown countdown counts to a life still lost, and the menu
    // settles on the lives and the countdown the store holds.
    struct Case {
        const char* what;
        double firstLostAgo;  // the second life's moment is 20 minutes later
        const char* lives;
        const char* countdown;  // shown after the 3 s; "" when hidden
    };
    const Case cases[] = {
        // Back after 1 s; the second life's 20 minutes then run from that moment.
        {"the first life comes back in the menu", 1199, "X1", "19:57"},
        {"away for 25 minutes", 25 * 60, "X1", "14:56"},
        {"away for an hour and 5 minutes", 65 * 60, "X2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture g;
        g.game().setAds(&ads);
        const UtcSeconds now = g.clock().nowUtc();
        g.store().setText("canbir", formatDateTime(now - (UtcSeconds)c.firstLostAgo));
        g.store().setText("caniki", formatDateTime(now - (UtcSeconds)c.firstLostAgo + 1200));
        g.loadScene("AnaMenu");
        g.obj("Menu/ReklamYeri").setActive(true);  // the advert offer stays open meanwhile
        // 150 steps of 0.02 s make the 3 seconds the table counts on. Checking after every step
        // catches a wrong text that a later step would overwrite.
        for (int step = 0; step < 150; ++step) {
            g.run(1, 0.02f);  // one fixed step a frame
            for (const char* path : {"Menu/Lives/TimeText", "Menu/ReklamYeri/TimeText2"}) {
                const TextLabel& t = *g.obj(path).text();
                if (t.enabled) {
                    // `rfind` with position 0 looks only at the start of the text, so it returns 0
                    // just when the first character is a minus sign. An empty text passes.
                    EXPECT_NE(t.text.rfind('-', 0), 0u) << path << " " << t.text;
                }
            }
        }
        EXPECT_EQ(g.obj("Menu/Lives/CanText").text()->text, c.lives);
        const TextLabel& shown = *g.obj("Menu/Lives/TimeText").text();
        // A hidden label may still hold an old text, so it is compared as empty.
        EXPECT_EQ(shown.enabled ? shown.text : "", c.countdown);
    }
}

TEST_F(MenuTest, BackKeyOpensTheExitPanelWhichClosesOrQuits) {
    open();
    // Opens the star panel by hand, so that the check below proves Escape closes it and does not
    // merely find it closed already.
    f.obj("Menu/GerekliYildiz").setLocalScale({1, 1.4f, 1});
    f.key(Key::Escape);
    f.run(1);
    const Vec3 s = f.obj("Menu/CikisYeri").localScale();
    EXPECT_EQ(s.x, 3);
    EXPECT_EQ(s.y, 2);
    EXPECT_EQ(s.z, 1);
    EXPECT_EQ(f.obj("Menu/GerekliYildiz").localScale().x, 0);

    f.click("Menu/CikisYeri/No");  // code 9
    f.run(1);
    EXPECT_EQ(f.obj("Menu/CikisYeri").localScale().x, 0);
    EXPECT_FALSE(f.game().quitRequested());

    // "No" closed the exit panel, so it has to be opened again before "Yes" can be pressed.
    f.key(Key::Escape);
    f.run(1);
    f.click("Menu/CikisYeri/Yes");  // code 8
    f.run(1);
    EXPECT_TRUE(f.game().quitRequested());
}

// Calls the handler directly, so no panel has to be on screen. Only code 2 also closes the star
// panel; codes 1, 3 and 4 must leave it open.
TEST_F(MenuTest, PanelButtonsPlayTheirTriggers) {
    open();
    struct Case {
        int code;
        const char* trigger;
    };
    for (const Case c : {Case{1, "bolumgoster"}, Case{2, "sagdansola"}, Case{3, "ayarlarigoster"},
                         Case{4, "soldansaga"}}) {
        // All cases share one menu, so the trigger count is compared with its value just before
        // the call and not with a fixed number.
        const int before = f.obj("Menu").animator()->triggerCount(c.trigger);
        // Reopened for each case, since code 2 leaves the scale at 0 and codes 3 and 4 come after
        // it.
        f.obj("Menu/GerekliYildiz").setLocalScale({1, 1.4f, 1});
        menu().butonSec(c.code);
        EXPECT_EQ(f.obj("Menu").animator()->triggerCount(c.trigger), before + 1) << c.code;
        EXPECT_EQ(f.obj("Menu/GerekliYildiz").localScale().x, c.code == 2 ? 0 : 1) << c.code;
    }
    menu().butonSec(11);  // nothing
    menu().butonSec(0);
}

// A press flips the stored switch between 1 and 0, and the off mark is shown exactly while the
// value is 0. Both directions are tested for both switches.
TEST_F(MenuTest, MusicAndSoundSwitches) {
    struct Case {
        const char* key;
        int stored;
        int code;
        int written;     // what the button leaves in the store
        bool markShown;  // the off mark after the press
    };
    const Case cases[] = {
        {"musicon", 1, 5, 0, true},
        {"musicon", 0, 5, 1, false},
        {"soundon", 1, 6, 0, true},
        {"soundon", 0, 6, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        Fixture g;
        g.game().setAds(&ads);
        g.store().setInt(c.key, c.stored);
        g.loadScene("AnaMenu");
        g.run(2);
        const std::string mark = std::string("Menu/Panels/SettingsPanel/") +
                                 (c.code == 5 ? "Music/MusicBlock" : "Sound/SoundBlock");
        // Checked before the press: the mark has to match the stored value from the start,
        // otherwise the check after the press could pass for the wrong reason.
        EXPECT_EQ(g.obj(mark).activeSelf(), c.stored == 0);
        g.click(std::string("Menu/Panels/SettingsPanel/") + (c.code == 5 ? "Music" : "Sound"));
        g.run(1);
        EXPECT_EQ(g.store().getInt(c.key), c.written);
        EXPECT_EQ(g.obj(mark).activeSelf(), c.markShown);
        // Only code 5 acts on the menu's music source, which has to play or fall silent along with
        // the stored value.
        if (c.code == 5) {
            EXPECT_EQ(g.obj("Menu").audio()->isPlaying(), c.written == 1);
        }
    }
}

// The switches know only 0 and 1. With any other number, such as 5 or 7 here, neither the start
// nor a press plays, pauses or rewrites anything.
TEST_F(MenuTest, AStoredMusicValueOfFiveLeavesTheMusicAlone) {
    f.store().setInt("musicon", 5);
    f.store().setInt("soundon", 7);
    open();
    const AudioSource& music = *f.obj("Menu").audio();
    EXPECT_EQ(music.playCount(), 0);
    EXPECT_EQ(music.pauseCount(), 0);
    menu().butonSec(5);
    menu().butonSec(6);
    EXPECT_EQ(music.playCount(), 0);
    EXPECT_EQ(music.pauseCount(), 0);
    EXPECT_EQ(f.store().getInt("musicon"), 5);
    EXPECT_EQ(f.store().getInt("soundon"), 7);
}

// Progress reaches scene 3, but the button list has a single child. Child indexes are one below
// scene numbers, so scene 1 finds child 0 and is enabled, while scene 2 asks for child 1 and must
// end in a log line, not a crash. The other references share the plain objects "T" and "S", which
// keeps the scene small.
TEST_F(MenuTest, MissingLevelEntryIsOneErrorLine) {
    f.store().setInt("kacincilevel", 3);
    f.load(R"({"objects": [
      {"name": "Menu", "audio": {}, "animator": {},
       "components": [{"type": "MenuKontrol", "yildizresimleri": ["a", "b", "c", "d"],
         "timeText": "T", "saat": "S", "canText": "T", "timeText2": "T", "reklamyeri": "S",
         "musicBlock": "S", "soundBlock": "S", "cikisyeri": "S", "gerekliyildizsayisi": "S"}]},
      {"name": "T", "text": {}}, {"name": "S", "image": {}},
      {"name": "leveller", "children": [{"name": "b1", "button": {}}]},
      {"name": "kilitler"}, {"name": "yildizlar"}]})");
    f.run(2);
    EXPECT_TRUE(f.obj("leveller/b1").button()->interactable);
    EXPECT_TRUE(f.logged("has no child 1 for the level of scene 2")) << f.logLines().size();
}

}  // namespace
}  // namespace tf
