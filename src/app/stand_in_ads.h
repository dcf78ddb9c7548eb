#pragma once
/// The desktop form of the advertising service: no network, no real adverts. After
/// initialisation a "video" becomes ready within a moment; showing it covers the window
/// with a stand-in film of a few seconds and a skip button in the top right corner.
/// Watching to the end reports finished, the skip button reports skipped; a show with
/// nothing ready reports an error and failed. The next video is ready a moment later.
///
/// The desktop front end calls `update` every frame and lets the overlay take the
/// pointer first while it is visible; the callbacks therefore arrive between frames, on
/// the game thread.

#include "app/desktop.h"
#include "host/ad_service.h"

namespace tf {

class StandInAds : public AdService, public DesktopOverlay {
public:
    explicit StandInAds(AdSettings settings = {});

    // --- the service ----------------------------------------------------------------
    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady() const override { return initialized_ && loadLeft_ <= 0 && !playing_; }
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement) override;

    // --- the overlay ----------------------------------------------------------------
    void update(float realDt) override;
    bool visible() const override { return playing_; }
    void draw(SDL_Renderer* renderer, int width, int height) override;
    bool pointerDown(int x, int y, int width, int height) override;

    /// Seconds from initialisation (and from the end of a video) until one is ready.
    float loadSeconds = 1.5f;
    /// Length of the stand-in video, seconds.
    float videoSeconds = 5.0f;
    /// The placement it serves.
    std::string placement = "rewardedVideo";

    /// Seconds played of the current video.
    float played() const { return played_; }

private:
    struct Rect {
        int x, y, w, h;
    };
    static Rect skipButton(int width, int height);
    void end(AdResult result);

    bool initialized_ = false;
    bool playing_ = false;
    float loadLeft_ = 0;
    float played_ = 0;
    std::string showing_;
};

}  // namespace tf
