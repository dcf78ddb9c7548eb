/*
 * Offers a rewarded video and gives lives back for it, driven by a per-frame poll on one side and
 * service callbacks on the other. `start` fetches the service and hooks up the button and the
 * listener; `frame` then initialises the service, picks which label shows and refreshes the
 * button. A finished video reaches `adFinished`, which writes the lives to the store and sets
 * `active`; the next `frame` sees both and closes the panel. A host without a service leaves
 * `service_` null, so each use of it is checked first.
 */
#include "progress/reklam.h"

#include "host/game.h"
#include "host/log.h"
#include "host/network.h"
#include "host/scene.h"
#include "host/store.h"
#include "host/widgets.h"
#include "progress/life_timers.h"
#include "progress/store_keys.h"
#include "progress/text_keys.h"

namespace tf {

TF_REGISTER_COMPONENT(reklam);

reklam::~reklam() {
    // The service was given a reference to this object in `start`, so it has to be withdrawn
    // before the object goes; `service_` is still null if `start` has not run.
    if (service_) service_->removeListener(*this);
}

void reklam::describe(Fields& f) {
    f("GameID", GameID);
    f("RewardedPlacementID", RewardedPlacementID);
    f("testModu", testModu);
    f("reklamButton", reklamButton, FieldUse::Required);
    f("reklamyeri", reklamyeri, FieldUse::Required);
    f("active", active, FieldUse::State);
    f("time", time, FieldUse::State);
    f("onetime", onetime, FieldUse::State);
    f("internetConnection", internetConnection, FieldUse::Required);
    f("waiting", waiting, FieldUse::Required);
    f("waitingTime", waitingTime, FieldUse::State);
}

void reklam::start() {
    service_ = game().ads();
    if (!service_)
        log().write(scene().name() + ": " + object().path() +
                    ": reklam: the host has no advertising service; no video will be ready");
    // The button may outlive this component's object: the listener checks it first.
    std::weak_ptr<Object> alive = object().weak_from_this();
    reklamButton->listeners.push_back([this, alive] {
        if (!alive.expired()) showVideo();
    });
    if (service_) {
        service_->registerPlacement(RewardedPlacementID);
        service_->addListener(*this);
    }
}

bool reklam::videoReady() const {
    return service_ && service_->isReady();
}

bool reklam::videoReady(const std::string& placement) const {
    return service_ && service_->isReady(placement);
}

void reklam::showVideo() {
    if (service_) service_->show(RewardedPlacementID);
}

void reklam::frame() {
    Store& s = store();
    // The panel closes on the reward flag and the saved lives together: lives that came back by
    // waiting do not close it, and `active` stays set until both read as available.
    if (s.getText(progress::kFirstLife) == progress::kLifeAvailable &&
        s.getText(progress::kSecondLife) == progress::kLifeAvailable && active) {
        Ref<Object>(reklamyeri)->setActive(false);
        active = false;
    }

    time += deltaTime();

    const bool online = game().network().reachable();
    // Initialisation waits for the first online frame and is requested once; losing and regaining
    // the connection later does not repeat it.
    if (online && onetime) {
        if (service_) service_->initialize(GameID, testModu);
        onetime = false;
    }

    if (!online) {
        Ref<Object>(internetConnection)->setActive(true);
        Ref<Object>(waiting)->setActive(false);
    } else if (!videoReady()) {
        waitingTime += deltaTime();
        Ref<Object>(internetConnection)->setActive(false);
        Ref<Object>(waiting)->setActive(true);
        // With `waitingTime` at 0.4 the first text shows, at 1.2 the second, at 2.5 the third;
        // from 3 on it drops to 0 and the next frame normally begins again with the first.
        if (waitingTime < 1)
            waiting->text = game().texts().format(progress::text::kAdWaiting1);
        else if (waitingTime < 2)
            waiting->text = game().texts().format(progress::text::kAdWaiting2);
        else if (waitingTime < 3)
            waiting->text = game().texts().format(progress::text::kAdWaiting3);
        else  // the cycle starts again; the text stays for this frame
            waitingTime = 0;
    } else {
        Ref<Object>(waiting)->setActive(false);
    }

    // Readiness is copied to the button about once a second, so the button can lag behind the
    // service by roughly that long.
    if (time > 1) {
        time = 0;
        reklamButton->interactable = videoReady(RewardedPlacementID);
    }
}

// The callbacks come from the service: inside `show` or `initialize` (already inside a
// component call), or from the desktop front end between frames. Each runs guarded so a
// broken scene costs one log line, never the frame.

void reklam::adReady(const std::string& placement) {
    scene().guarded(object().path() + ": reklam: ready", [&] {
        if (videoReady(RewardedPlacementID)) log().write("Reklam Hazir");
    });
}

void reklam::adError(const std::string& message) {
    scene().guarded(object().path() + ": reklam: error",
                    [&] { log().write("Reklam Gösterilemedi:" + message); });
}

void reklam::adStarted(const std::string& placement) {
    scene().guarded(object().path() + ": reklam: started",
                    [&] { log().write("Su reklam baslatildi:" + placement); });
}

void reklam::adFinished(const std::string& placement, AdResult result) {
    scene().guarded(object().path() + ": reklam: finished", [&] {
        switch (result) {
            case AdResult::Finished:
                // Only this result earns the reward; the panel is left to `frame`, which acts on
                // `active`.
                progress::restoreAllLives(store());
                active = true;
                break;
            case AdResult::Skipped:
                log().write("Reklam kapandigi icin odul verilemedi");
                break;
            case AdResult::Failed:
                log().write("Reklam gosterilirken hata belirdi");
                break;
        }
    });
}

}  // namespace tf
