#pragma once
/// The rewarded-advert offer of the main menu. With no life left the menu opens the
/// panel `reklamyeri`; this component initialises the advertising service once the
/// device is online, shows "no connection" or a small waiting animation until a video
/// is ready, lets `reklamButton` start the video only while one is ready, and gives both
/// lives back when a video was watched to the end (the panel closes in the next frame).
///
/// It is the service's listener; the callbacks it answers write these log lines:
///   ready     "Reklam Hazir"
///   error     "Reklam Gösterilemedi:<message>"
///   started   "Su reklam baslatildi:<placement>"
///   skipped   "Reklam kapandigi icin odul verilemedi"
///   failed    "Reklam gosterilirken hata belirdi"

#include <string>

#include "host/ad_service.h"
#include "host/component.h"
#include "host/registry.h"

namespace tf {

class Button;
class Image;
class TextLabel;

class reklam : public Component, public AdListener {
    TF_COMPONENT(reklam)

public:
    ~reklam() override;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;

    void adReady(const std::string& placement) override;
    void adError(const std::string& message) override;
    void adStarted(const std::string& placement) override;
    void adFinished(const std::string& placement, AdResult result) override;

    /// Passed at initialisation; the service puts the configured identifier in place of
    /// the placeholder (src/host/ad_service.h).
    std::string GameID = kPlaceholderGameId;
    std::string RewardedPlacementID = "rewardedVideo";
    bool testModu = true;
    Ref<Button> reklamButton;
    /// The offer panel, shown and hidden by its object's active flag.
    Ref<Image> reklamyeri;
    Ref<TextLabel> internetConnection;
    Ref<TextLabel> waiting;

private:
    void showVideo();
    bool videoReady() const;
    bool videoReady(const std::string& placement) const;

    /// A reward has just been granted and the panel is still to be closed.
    bool active = false;
    /// Seconds since the button state was last refreshed.
    float time = 0;
    /// The service is still to be initialised.
    bool onetime = true;
    /// Seconds into the current waiting animation cycle.
    float waitingTime = 0;

    /// The host's service, or null when it has none (then no video is ever ready).
    AdService* service_ = nullptr;
};

}  // namespace tf
