// The rewarded-advert offer of the main menu with the scripted advertising service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/ad_service.h"
#include "host/widgets.h"
#include "progress/menu_fields.h"
#include "progress/reklam.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::Fixture;

// Runs the main menu against ScriptedAdService, whose script fixes how a video ends and whose hold
// keeps one from becoming ready. Offer brings the menu to the open advert panel; a test then
// changes the network or the service, advances frames and looks at the panel, the store and the
// log. Frames matter because the panel's texts and button follow a change only when the menu runs.
// The last two tests cover the settings that supply the game id and the names that select a
// script.
const std::string kPanel = "Menu/ReklamYeri";

/// The menu with no life left and the advert panel opened from a level button.
struct Offer {
    // Must stay ahead of the fixture: the game holds a pointer to the service, and members are
    // destroyed in reverse order.
    ScriptedAdService ads;
    Fixture f;

    explicit Offer(AdScript script = AdScript::Finished, bool online = true, bool held = false,
                   AdSettings settings = {})
        : ads(script, std::move(settings)) {
        // The service, its hold, the network state and the stored lives are all in place before
        // the scene loads, so the menu's first frames already see them.
        f.game().setAds(&ads);
        ads.hold(held);
        f.network().set(online);
        const UtcSeconds now = f.clock().nowUtc();
        // Times instead of "var" in both keys mean that no life is left: one is 60 s in the past,
        // the other 1140 s in the future.
        f.store().setText("canbir", formatDateTime(now - 60));
        f.store().setText("caniki", formatDateTime(now - 60 + 1200));
        f.loadScene("AnaMenu");
        f.run(3);
        // With no life left, pressing a level opens the advert panel.
        f.click("Menu/Panels/LevelPanel/leveller/Level1");
        f.run(1);
        EXPECT_TRUE(panelOpen());
    }
    bool panelOpen() { return f.obj(kPanel).activeSelf(); }
    bool noConnectionShown() { return f.obj(kPanel + "/InternetConnection").activeSelf(); }
    bool waitingShown() { return f.obj(kPanel + "/Waiting").activeSelf(); }
    const std::string& waitingText() { return f.obj(kPanel + "/Waiting").text()->text; }
    bool buttonOn() { return f.obj(kPanel + "/ReklamButton").button()->interactable; }
    // A life that is there is stored as the text "var"; a lost one has a time in its place.
    bool bothLives() {
        return f.store().getText("canbir") == "var" && f.store().getText("caniki") == "var";
    }
    // One frame is enough for the press, the scripted video and its result. If the button is not
    // interactable, the click starts nothing.
    void watch() {
        f.click(kPanel + "/ReklamButton");
        f.run(1);
    }
};

TEST(Advert, OfflineThenOnlineThenReadyThenWatchedRestoresBothLives) {
    Offer o(AdScript::Finished, /*online=*/false, /*held=*/true);
    EXPECT_TRUE(o.noConnectionShown());
    EXPECT_FALSE(o.waitingShown());
    EXPECT_EQ(o.ads.initializeCount(), 0);
    EXPECT_FALSE(o.buttonOn());

    o.f.network().set(true);
    o.f.run(1);
    EXPECT_EQ(o.ads.initializeCount(), 1);  // in the first connected frame
    EXPECT_TRUE(o.ads.testMode());
    EXPECT_EQ(o.ads.registeredGameId(), kPlaceholderGameId);
    EXPECT_FALSE(o.noConnectionShown());
    EXPECT_TRUE(o.waitingShown());
    EXPECT_EQ(o.waitingText(), "Waiting.");
    // The dots grow each second and start again after the third (frames of 1/60 s,
    // checked half-way through each second).
    struct Step {
        int frames;
        const char* text;
    };
    // One connected frame has already run, so the checks fall at 30, 90, 150 and 185 frames, which
    // is 0.5, 1.5, 2.5 and about 3.1 s. The last is just past the third second, where the text is
    // back to one dot.
    for (const Step st : {Step{29, "Waiting."}, Step{60, "Waiting.."}, Step{60, "Waiting..."},
                          Step{35, "Waiting."}}) {
        o.f.run(st.frames);
        EXPECT_EQ(o.waitingText(), st.text);
    }
    EXPECT_FALSE(o.buttonOn());

    o.ads.hold(false);  // a video has loaded
    // Logged by the release of the hold itself, before another frame runs; the waiting text goes
    // only in the next frame.
    EXPECT_TRUE(o.f.logged("Reklam Hazir"));
    o.f.run(1);
    EXPECT_FALSE(o.waitingShown());
    o.f.runSeconds(1.1f);  // the button follows about once a second
    EXPECT_TRUE(o.buttonOn());
    EXPECT_EQ(o.f.obj("Menu/Lives/CanText").text()->text, "X0");

    o.watch();
    EXPECT_TRUE(o.f.logged("Su reklam baslatildi:rewardedVideo"));
    EXPECT_TRUE(o.bothLives());
    EXPECT_FALSE(o.panelOpen());  // closed by the frame call after the reward
    EXPECT_FALSE(testing::boolField(o.f.comp<reklam>("Menu"), "active"));
    // The store changed at once, but the life counter on the menu is given two more frames to show
    // it.
    o.f.run(2);
    EXPECT_EQ(o.f.obj("Menu/Lives/CanText").text()->text, "X2");
    EXPECT_EQ(o.ads.shown(), std::vector<std::string>{"rewardedVideo"});
}

TEST(Advert, SkippedOrFailedVideoGivesNoReward) {
    struct Case {
        AdScript script;
        std::vector<std::string> lines;
    };
    // Each list is the complete log of one attempt. A skipped video did start, so its start line
    // comes first; a failed one has no start line, only the service's message and the menu's own.
    const Case cases[] = {
        {AdScript::Skipped,
         {"Su reklam baslatildi:rewardedVideo", "Reklam kapandigi icin odul verilemedi"}},
        {AdScript::Failed,
         {"Reklam Gösterilemedi:the video could not be played",
          "Reklam gosterilirken hata belirdi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        Offer o(c.script);
        // Longer than the roughly one-second interval at which the button is refreshed, so it has
        // had its chance to switch on.
        o.f.runSeconds(1.1f);
        ASSERT_TRUE(o.buttonOn());
        // Removes the lines from loading and readiness, so that the exact comparison below covers
        // only the attempt.
        o.f.game().log().clear();
        o.watch();
        EXPECT_EQ(o.f.logLines(), c.lines);
        EXPECT_FALSE(o.bothLives());
        EXPECT_TRUE(o.panelOpen());  // the player may try again or close it
        o.f.run(3);
        EXPECT_EQ(o.f.obj("Menu/Lives/CanText").text()->text, "X0");
    }
}

TEST(Advert, WithOneLifeLostAWatchedVideoGivesBothBack) {
    ScriptedAdService ads;
    Fixture f;
    f.game().setAds(&ads);
    // Only the first life is lost here. The reward must fill that one and leave the other at
    // "var".
    f.store().setText("canbir", formatDateTime(f.clock().nowUtc() - 30));
    f.store().setText("caniki", "var");
    f.loadScene("AnaMenu");
    f.run(3);
    f.obj(kPanel).setActive(true);  // as the scene might open it
    f.runSeconds(1.1f);
    f.click(kPanel + "/ReklamButton");
    f.run(1);
    EXPECT_EQ(f.store().getText("canbir"), "var");
    EXPECT_EQ(f.store().getText("caniki"), "var");
    EXPECT_FALSE(f.obj(kPanel).activeSelf());
}

TEST(Advert, NoVideoEverReadyKeepsTheButtonOffAndTheDotsGoing) {
    Offer o(AdScript::Never);
    o.f.runSeconds(5);
    EXPECT_FALSE(o.buttonOn());
    EXPECT_TRUE(o.waitingShown());
    EXPECT_FALSE(o.f.logged("Reklam Hazir"));
    // The empty list of shown videos below proves that the press never reached the service.
    o.watch();  // not interactable: the click does nothing
    EXPECT_TRUE(o.ads.shown().empty());
}

TEST(Advert, WithoutAServiceTheOfferSaysSoOnceAndNeverOffersAVideo) {
    // setAds is not called, so the game runs without an advertising service.
    Fixture f;
    f.loadScene("AnaMenu");
    f.runSeconds(3);
    int lines = 0;
    // Adds 1 for each matching line, as a true comparison counts as 1. Three seconds cover several
    // button refreshes, so a message repeated with each of them would be counted more than once.
    for (const auto& l : f.logLines())
        lines += l.find("no advertising service") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(f.obj(kPanel + "/ReklamButton").button()->interactable);
}

TEST(Advert, GameIdComesFromTheSettingsAndIsNeverLogged) {
    const std::string file = std::filesystem::temp_directory_path() / "tf_ads_settings_test.json";
    {
        // The inner block closes the stream, which writes the text out before loadAdSettings reads
        // the file.
        std::ofstream out(file);
        out << R"({"adsGameId": "5551234"})";
    }
    ::unsetenv(kGameIdEnvironment);
    // The environment variable has just been cleared; a value left in it would win over the file
    // and spoil this check.
    EXPECT_EQ(loadAdSettings(file).gameId, "5551234");
    EXPECT_EQ(loadAdSettings("/nonexistent/settings.json").gameId, kPlaceholderGameId);
    ::setenv(kGameIdEnvironment, "7778888", 1);
    EXPECT_EQ(loadAdSettings(file).gameId, "7778888");  // the environment wins
    ::unsetenv(kGameIdEnvironment);

    {
        std::ofstream out(file);
        // A number where a text is expected: the id is not taken, the placeholder is used, and the
        // warning names the key.
        out << R"({"adsGameId": 5})";
    }
    std::string warning;
    EXPECT_EQ(loadAdSettings(file, &warning).gameId, kPlaceholderGameId);
    EXPECT_NE(warning.find("adsGameId"), std::string::npos);
    std::filesystem::remove(file);

    Offer o(AdScript::Finished, true, false, AdSettings{"5551234"});
    o.f.runSeconds(1.1f);
    o.watch();
    // First shows that the id really reached the service; otherwise its absence from the log would
    // prove nothing.
    EXPECT_EQ(o.ads.registeredGameId(), "5551234");
    for (const auto& l : o.f.logLines()) EXPECT_EQ(l.find("5551234"), std::string::npos) << l;
}

TEST(Advert, ScriptNamesOfTheCommandLine) {
    struct Case {
        const char* name;
        bool ok;
        AdScript script;
    };
    // Names must match exactly: "Finished" with a capital letter and the empty name are refused.
    const Case cases[] = {
        {"finished", true, AdScript::Finished},  {"skipped", true, AdScript::Skipped},
        {"failed", true, AdScript::Failed},      {"never", true, AdScript::Never},
        {"Finished", false, AdScript::Finished}, {"", false, AdScript::Finished}};
    for (const Case& c : cases) {
        AdScript s = AdScript::Finished;
        EXPECT_EQ(adScriptFromName(c.name, s), c.ok) << c.name;
        // For a refused name only the return value is checked, not what the script variable holds.
        if (c.ok) {
            EXPECT_EQ(s, c.script) << c.name;
        }
    }
}

}  // namespace
}  // namespace tf
