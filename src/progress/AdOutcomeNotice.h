#pragma once
/// Says on the advert offer that a video gave no reward: skipped before its end, or not
/// played at all. `reklam` keeps the reward rules and only writes log lines for these
/// endings; this listens to the same advertising service beside it and puts the words
/// on the panel. The notice goes when the next video starts, when a video is watched to
/// its end, and when the panel closes.
///
/// Calls: start (becomes a listener), frame (the panel closed), textsChanged.

#include "host/ad_service.h"
#include "host/component.h"
#include "host/registry.h"

namespace tf {

class TextLabel;

class AdOutcomeNotice : public Component, public AdListener {
    TF_COMPONENT(AdOutcomeNotice)

public:
    ~AdOutcomeNotice() override;

    void describe(Fields& f) override;
    void start() override;
    void frame() override;
    void textsChanged() override;

    void adReady(const std::string&) override {}
    void adError(const std::string&) override {}
    void adStarted(const std::string& placement) override;
    void adFinished(const std::string& placement, AdResult result) override;

    /// The advert offer panel (shown and hidden by its active flag).
    Ref<Object> panel;
    /// The words, inside the panel; inactive while there is nothing to say.
    Ref<TextLabel> notice;

private:
    /// Shows the words of `key` (text_keys.h), or hides the notice for null.
    void say(const char* key);

    /// The host's service, or null when it has none.
    AdService* service_ = nullptr;
    /// The key of the words shown, null for none.
    const char* saying_ = nullptr;
};

}  // namespace tf
