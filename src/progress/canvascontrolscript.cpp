#include "progress/canvascontrolscript.h"

#include "host/audio.h"
#include "host/game.h"
#include "host/input.h"
#include "host/scene.h"
#include "host/store.h"
#include "host/time.h"
#include "progress/store_keys.h"

namespace tf {

TF_REGISTER_COMPONENT(canvascontrolscript);

namespace {
constexpr Vec3 kShown{1, 1, 1};
constexpr Vec3 kHidden{0, 0, 0};
/// Game time after the level's start from which the back key pauses.
constexpr double kBackKeyDelay = 1.5;
}  // namespace

void canvascontrolscript::describe(Fields& f) {
    f("musicButton", musicButton, FieldUse::Required);
    f("musicBlock", musicBlock, FieldUse::Required);
    f("soundBlock", soundBlock, FieldUse::Required);
    f("stopButton", stopButton, FieldUse::Required);
    f("buttons", buttons, FieldUse::Required);
    f("i1", i1, FieldUse::State);
    f("i0", i0, FieldUse::State);
    f("boolstop", boolstop, FieldUse::State);
    f.op("butonSec", [this](int code) { butonSec(code); });
}

void canvascontrolscript::start() {
    Store& s = store();
    const Ref<AudioSource> music = musicButton.as<AudioSource>();
    const int m = s.getInt(progress::kMusicOn);
    if (m == i1) {
        music->play();
        Ref<Object>(musicBlock)->setActive(false);
    } else if (m == i0) {
        music->pause();
        Ref<Object>(musicBlock)->setActive(true);
    }
    const int so = s.getInt(progress::kSoundOn);
    if (so == i0)
        Ref<Object>(soundBlock)->setActive(true);
    else if (so == i1)
        Ref<Object>(soundBlock)->setActive(false);
    startRoutine(boolstopfunction());
}

Routine canvascontrolscript::boolstopfunction() {
    co_await wait(kBackKeyDelay);
    // A phone's back key that does nothing in a level is what players complain about:
    // from here on it pauses like the pause button.
    boolstop = false;
}

void canvascontrolscript::frame() {
    // Only while the level runs (the pause button is up): a second press on the paused
    // panel would leave a pending freeze behind that strikes after the next resume.
    if (input().keyDown(Key::Escape) && !boolstop && stopButton->activeSelf()) butonSec(1);
}

Routine canvascontrolscript::stop() {
    co_await wait(0.01);
    game().time().timeScale = 0;
}

void canvascontrolscript::showPausePanel() {
    stopButton->setActive(false);
    buttons->setLocalScale(kShown);
}

void canvascontrolscript::runAgain() {
    // A resume, menu or restart pressed within 0.01 s of the pause would otherwise be
    // followed by the freeze, and the next scene would start frozen.
    stopRoutine(stopHandle);
    game().time().timeScale = 1;
}

void canvascontrolscript::pauseForBackground() {
    if (store().getText(progress::kSecondLife) != progress::kLifeAvailable) return;
    showPausePanel();
    game().time().timeScale = 0;
}

void canvascontrolscript::butonSec(int gelenButon) {
    Store& s = store();
    switch (gelenButon) {
        case 1:
            showPausePanel();
            stopRoutine(stopHandle);
            stopHandle = startRoutine(stop());
            break;
        case 2:
            runAgain();
            buttons->setLocalScale(kHidden);
            stopButton->setActive(true);
            break;
        case 3: {
            const Ref<AudioSource> music = musicButton.as<AudioSource>();
            const int m = s.getInt(progress::kMusicOn);
            if (m == i1) {
                s.setInt(progress::kMusicOn, i0);
                music->stop();  // not a pause: playing again starts from the beginning
                Ref<Object>(musicBlock)->setActive(true);
            } else if (m == i0) {
                s.setInt(progress::kMusicOn, i1);
                music->play();
                Ref<Object>(musicBlock)->setActive(false);
            }
            break;
        }
        case 4: {
            const int so = s.getInt(progress::kSoundOn);
            if (so == i1) {
                s.setInt(progress::kSoundOn, i0);
                Ref<Object>(soundBlock)->setActive(true);
            } else if (so == i0) {
                s.setInt(progress::kSoundOn, i1);
                Ref<Object>(soundBlock)->setActive(false);
            }
            break;
        }
        case 5:
            runAgain();
            game().loadScene("AnaMenu");
            break;
        case 6:
            runAgain();
            game().loadScene(game().activeSceneIndex());
            break;
        default:
            break;
    }
}

}  // namespace tf
