// The desktop stand-in for the advertising service: a few seconds of "video" with a skip
// button, reporting truthfully how it ended.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/stand_in_ads.h"
#include "host/widgets.h"
#include "support/fixture.h"

namespace tf {
namespace {

// Tests StandInAds in two settings: alone in the StandIn fixture, where time passes only through
// update calls, and beside a running menu scene, where game frames and ad updates alternate.
// Recorder turns each callback it overrides into one text such as "started rewardedVideo", so a
// test can compare the content and order of callbacks as a list of strings. The usual path is
// initialize, wait for the load time, show, and then either let the video run out or press the
// skip button.
struct Recorder : AdListener {
    std::vector<std::string> events;
    void adReady(const std::string& p) override { events.push_back("ready " + p); }
    void adError(const std::string& m) override { events.push_back("error " + m); }
    void adStarted(const std::string& p) override { events.push_back("started " + p); }
    void adFinished(const std::string& p, AdResult r) override {
        events.push_back(std::string(adResultName(r)) + " " + p);
    }
};

// The size handed to pointerDown and draw. The skip position below follows from it: x = 1280 - 60
// = 1220, y = 60.
constexpr int kW = 1280;
constexpr int kH = 720;
// The skip button sits in the top right corner.
constexpr int kSkipX = kW - 60;
constexpr int kSkipY = 60;

struct StandIn : ::testing::Test {
    StandIn() { ads.addListener(rec); }
    // The destructor body runs before the members are destroyed, so the listener is taken off
    // while both it and the service still exist.
    ~StandIn() override { ads.removeListener(rec); }
    // Feeds time in frame-sized steps instead of one jump. The loop stops at the first t that
    // reaches `seconds`, so play(1) makes about 60 updates and may overshoot by up to one step.
    void play(float seconds, float step = 1.0f / 60) {
        for (float t = 0; t < seconds; t += step) ads.update(step);
    }
    void getReady() {
        ads.initialize(kPlaceholderGameId, true);
        // The extra 0.1 s keeps the check clear of the rounding in the summed steps.
        play(ads.loadSeconds + 0.1f);
        ASSERT_TRUE(ads.isReady("rewardedVideo"));
        // Drops the "ready" event, so the tests that compare the whole list see only what happens
        // from show onwards.
        rec.events.clear();
    }
    StandInAds ads;
    Recorder rec;
};

TEST_F(StandIn, AVideoBecomesReadyAMomentAfterInitialisation) {
    EXPECT_FALSE(ads.isReady());
    ads.update(5);  // nothing loads before initialisation
    EXPECT_FALSE(ads.isReady());
    ads.initialize(kPlaceholderGameId, true);
    EXPECT_FALSE(ads.isReady());
    play(ads.loadSeconds + 0.1f);
    EXPECT_TRUE(ads.isReady());
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
    EXPECT_FALSE(ads.isReady("banner"));
    // Comparing the whole list also proves that "ready" came once and that the early update
    // reported nothing.
    EXPECT_EQ(rec.events, std::vector<std::string>{"ready rewardedVideo"});
}

TEST_F(StandIn, WatchedToTheEndIsFinished) {
    getReady();
    ads.show("rewardedVideo");
    EXPECT_TRUE(ads.visible());
    play(ads.videoSeconds - 0.5f);
    EXPECT_TRUE(ads.visible());
    EXPECT_EQ(rec.events, std::vector<std::string>{"started rewardedVideo"});
    // From 0.5 s before the end to about 0.5 s after it; the next video must not have loaded
    // within that rest.
    play(1);
    EXPECT_FALSE(ads.visible());
    EXPECT_EQ(rec.events.back(), "finished rewardedVideo");
    EXPECT_FALSE(ads.isReady());  // the next one takes a moment
    play(ads.loadSeconds + 0.1f);
    EXPECT_TRUE(ads.isReady());
}

TEST_F(StandIn, SkipButtonEndsTheVideoAsSkippedAndOtherTouchesAreSwallowed) {
    getReady();
    ads.show("rewardedVideo");
    play(1);
    EXPECT_TRUE(ads.pointerDown(kW / 2, kH / 2, kW, kH));  // taken, the video goes on
    EXPECT_TRUE(ads.visible());
    EXPECT_TRUE(ads.pointerDown(kSkipX, kSkipY, kW, kH));
    EXPECT_FALSE(ads.visible());
    // The touch in the middle of the screen left no event of its own.
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"started rewardedVideo", "skipped rewardedVideo"}));
    EXPECT_FALSE(ads.pointerDown(kSkipX, kSkipY, kW, kH));  // hidden: the game gets it
    play(10);
    // Ten seconds are enough for the next video to load, so the last event is its "ready". rfind
    // with position 0 matches only at the start of the text, which makes this a prefix test.
    EXPECT_EQ(rec.events.back().rfind("ready", 0), 0u);  // no late "finished"
}

TEST_F(StandIn, ShowingWhatIsNotReadyFails) {
    // There was no initialize call, so no placement can be ready. The listener gets the error text
    // first and then a failed result, with no "started" between them.
    ads.show("rewardedVideo");
    EXPECT_FALSE(ads.visible());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"error placement rewardedVideo is not ready",
                                                    "failed rewardedVideo"}));
}

TEST_F(StandIn, DrawsTheVideoWithASkipButton) {
    // The software renderer draws into this surface in memory, so the test needs no window and can
    // read the pixels back.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    getReady();
    ads.show("rewardedVideo");
    play(1);
    ads.draw(r, kW, kH);
    // Completes the pending drawing; the surface must hold the picture before the pixels are read.
    SDL_RenderPresent(r);
    auto pixel = [&](int x, int y) {
        // pitch is the row length in bytes and a pixel takes four, so pitch / 4 is the row length
        // in pixels.
        const auto* p = static_cast<const Uint32*>(surface->pixels) + y * (surface->pitch / 4) + x;
        Uint8 red, g, b, a;
        SDL_GetRGBA(*p, surface->format, &red, &g, &b, &a);
        // The sum of three channels runs from 0 to 765, so above 500 is light and below 100 is
        // dark.
        return int(red) + g + b;
    };
    EXPECT_GT(pixel(kSkipX - 40, kSkipY - 25), 500);  // the light button
    EXPECT_LT(pixel(5, kH / 2), 100);                 // the dark screen
    // The renderer goes first because it draws into the surface.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

// The menu's offer with the stand-in: the callbacks arrive between frames, as on the
// desktop, and the panel still closes in the frame after a watched video.
TEST(StandInOffer, WatchedOrSkippedInTheMenu) {
    struct Case {
        bool skip;
        bool rewarded;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.skip ? "skipped" : "watched");
        // Declared before the fixture so that it is destroyed after it: the game is given a
        // pointer to this object.
        StandInAds ads;
        testing::Fixture f;
        f.game().setAds(&ads);
        const UtcSeconds now = f.clock().nowUtc();
        // Neither key holds "var", so no life is left: one time lies 60 s back, the other 1200 -
        // 60 = 1140 s ahead.
        f.store().setText("canbir", formatDateTime(now - 60));
        f.store().setText("caniki", formatDateTime(now - 60 + 1200));
        f.loadScene("AnaMenu");
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                f.run(1);
                ads.update(1.0f / 60);  // the desktop's order: game frame, then overlays
            }
        };
        frames(3);
        f.click("Menu/Panels/LevelPanel/leveller/Level1");
        frames(150);  // loaded and the button refreshed
        Object& panel = f.obj("Menu/ReklamYeri");
        ASSERT_TRUE(panel.activeSelf());
        ASSERT_TRUE(f.obj("Menu/ReklamYeri/ReklamButton").button()->interactable);
        f.click("Menu/ReklamYeri/ReklamButton");
        frames(1);
        ASSERT_TRUE(ads.visible());
        EXPECT_TRUE(f.logged("Su reklam baslatildi:rewardedVideo"));
        if (c.skip) {
            frames(60);
            ads.pointerDown(kSkipX, kSkipY, kW, kH);
        } else {
            // The video's length in frames, plus two so that rounding cannot leave it just short
            // of the end.
            frames(static_cast<int>(ads.videoSeconds * 60) + 2);
        }
        EXPECT_FALSE(ads.visible());
        // The result arrived after the last game frame, so the menu needs one more frame to act on
        // it and close the panel.
        f.run(1);
        EXPECT_EQ(f.store().getText("canbir") == "var", c.rewarded);
        EXPECT_EQ(panel.activeSelf(), !c.rewarded);
        EXPECT_EQ(f.logged("Reklam kapandigi icin odul verilemedi"), c.skip);
    }
}

}  // namespace
}  // namespace tf
