#include "progress/AdOutcomeNotice.h"

#include "host/game.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "progress/text_keys.h"

namespace tf {

TF_REGISTER_COMPONENT(AdOutcomeNotice);

AdOutcomeNotice::~AdOutcomeNotice() {
    if (service_) service_->removeListener(*this);
}

void AdOutcomeNotice::describe(Fields& f) {
    f("panel", panel, FieldUse::Required);
    f("notice", notice, FieldUse::Required);
}

void AdOutcomeNotice::start() {
    say(nullptr);
    service_ = game().ads();
    if (service_) service_->addListener(*this);
}

void AdOutcomeNotice::frame() {
    // A panel opened again starts without the words of the last time.
    if (!panel->activeInHierarchy() && Ref<Object>(notice)->activeSelf()) say(nullptr);
}

void AdOutcomeNotice::say(const char* key) {
    saying_ = key;
    Ref<Object>(notice)->setActive(key != nullptr);
    if (key) notice->text = game().texts().format(key);
}

void AdOutcomeNotice::textsChanged() {
    if (saying_) say(saying_);
}

// The callbacks come from the service, inside a component call or between frames: each
// runs guarded, so a broken scene costs one log line.

void AdOutcomeNotice::adStarted(const std::string&) {
    scene().guarded(object().path() + ": AdOutcomeNotice: started", [&] { say(nullptr); });
}

void AdOutcomeNotice::adFinished(const std::string&, AdResult result) {
    scene().guarded(object().path() + ": AdOutcomeNotice: finished", [&] {
        switch (result) {
            case AdResult::Finished:
                say(nullptr);
                break;
            case AdResult::Skipped:
                say(progress::text::kAdSkipped);
                break;
            case AdResult::Failed:
                say(progress::text::kAdFailed);
                break;
        }
    });
}

}  // namespace tf
