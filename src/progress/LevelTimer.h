#pragma once
/// The time trial's clock of a level, on the level's canvas beside the banners. It runs
/// in the ordinary levels (scenes 2–15) and the boss level (16), from the moment the hero
/// is let in — the camera's hand-over at the end of the opening flight, the first frame
/// with "Quick starts" (`maincameracontroller::handedOver`) — to the finish: the hero in
/// the finish area (`anakarakterkontrol`'s `stars.finishplace`), or in the boss level the fight
/// won (`finalbolum::won`, through `fight`). A death ends the run without a time.
///
/// It counts fixed steps, not frame time: the time is steps × the fixed step, the same
/// for every run of the same moves, whatever the frame rate. A pause (time scale 0) makes
/// no fixed steps and so stops the clock by itself; "Slower game" makes fewer a second,
/// and the time stays game time.
///
/// At a finish faster than the level's best ("<n>.besttime", best_times.h), or the first
/// one, the time is stored. While "settings.showTimer" is 1 the HUD text `display` shows
/// the time as m:ss.cc while the clock runs and the final time after the finish; off,
/// it stays hidden. The hero and the camera are looked up by name ("anakarakter",
/// "Main Camera"); a canvas without them keeps still and says nothing.
///
/// Calls: start (the setting, the best time the run began with), fixedStep (the count),
/// lateFrame (the finish or death this frame, the HUD text).

#include <string>

#include "host/component.h"
#include "host/lookup.h"
#include "host/registry.h"

namespace tf {

class anakarakterkontrol;
class maincameracontroller;

class TextLabel;
class finalbolum;

class LevelTimer : public Component {
    TF_COMPONENT(LevelTimer)

public:
    void describe(Fields& f) override;
    void start() override;
    void fixedStep() override;
    void lateFrame() override;

    /// Between the let-in and the finish or a death.
    bool running() const { return running_; }
    /// The finish was reached: `steps` and `milliseconds` are this run's time.
    bool finished() const { return finished_; }
    /// Fixed steps counted from the let-in (to the finish, once `finished`).
    long long steps() const { return stepCount; }
    /// `steps` × the fixed step, rounded to whole milliseconds.
    int milliseconds() const;
    /// The level's best time, milliseconds, this run included once it has finished; 0
    /// for none yet.
    int bestMilliseconds() const;
    /// This run's finish set a new best time.
    bool newBestTime() const { return newBest; }

    /// The HUD text (hidden unless "settings.showTimer" is 1).
    Ref<TextLabel> display;
    /// The boss level's final chapter; its won fight is the finish there. Empty in the
    /// ordinary levels, whose finish is the hero's.
    Ref<finalbolum> fight;

private:
    Lookup<anakarakterkontrol> hero_{"anakarakter"};
    Lookup<maincameracontroller> camera_{"Main Camera"};
    /// The finish or a death seen this step or frame ends the run.
    void settle();
    void finish();
    /// A finish that set a new best time: called inside the transaction that stored it,
    /// so what is written here reaches the save with the time or not at all.
    void onNewBestTime();
    void showTime();
    std::string where() const;

    /// A level of the time trial (scenes 2–16); elsewhere the clock never starts.
    bool timed = false;
    bool running_ = false;
    bool finished_ = false;
    /// The hero died: this run has no time.
    bool dead = false;
    int stepCount = 0;
    /// The level's best time when the run began, milliseconds (0 none).
    int bestAtStart = 0;
    bool newBest = false;
    /// "settings.showTimer", read at the start call.
    bool shown = false;
};

}  // namespace tf
