#include "app/script_player.h"

#include "app/game_speed.h"
#include "app/headless_runner.h"
#include "host/game.h"
#include "progress/Settings.h"

namespace tf {

ScriptPlayer::ScriptPlayer(const InputScript& script, int fps, const OutputGuard* guard)
    : script_(&script), fps_(fps > 0 ? fps : 60), guard_(guard) {}

ScriptPlayer::~ScriptPlayer() = default;

void ScriptPlayer::frame(Game& game) {
    if (!settings_)
        settings_ = std::make_unique<progress::Settings>(game.store(), game.log(), "settings");
    const double start = nextStart();
    const auto& events = script_->events;
    double length = 0;  // set by a `frame` event: the last one before the frame counts
    while (next_ < events.size() && events[next_].time <= start + kScriptSlack) {
        const InputEvent& e = events[next_++];
        if (e.kind == InputEvent::Kind::Frame)
            length = e.seconds;
        else
            fire(game, e);
    }
    applyGameSpeed(game, *settings_);
    // The game clamps a long frame as it clamps any (Time::maxFrameTime).
    game.frame(length > 0 ? static_cast<float>(length) : 1.0f / static_cast<float>(fps_));
    if (length > 0) {
        base_ = start + length;
        baseFrame_ = i_ + 1;
    }
    ++i_;
    // A scripted key is a tap: held for the one frame in which it went down.
    for (Key k : pressed_) game.input().releaseKey(k);
    pressed_.clear();
}

void ScriptPlayer::fireUpTo(Game& game, double end) {
    const auto& events = script_->events;
    while (next_ < events.size() && events[next_].time <= end + kScriptSlack)
        fire(game, events[next_++]);
}

void ScriptPlayer::fire(Game& game, const InputEvent& e) {
    if (e.kind == InputEvent::Kind::Dump && dumpMore) {
        const nlohmann::json more = dumpMore();
        fireEvent(game, *script_, e, pressed_, guard_, &more);
    } else {
        fireEvent(game, *script_, e, pressed_, guard_);
    }
}

}  // namespace tf
