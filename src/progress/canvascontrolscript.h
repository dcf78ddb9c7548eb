#pragma once
/// The user-interface layer of every level: pause button, pause panel (resume, music,
/// sound, main menu, restart) and the level music, which plays from the audio source on
/// the music button's object. Pausing is the time scale only (0 frozen, 1 running).
///
/// The buttons call `butonSec` with a code. The application pause and resume calls
/// pause the level while the second life is still available. The back key (Escape)
/// pauses like the pause button from 1.5 s of game time after the level starts, while
/// that button is up (on the paused panel it does nothing).

#include "host/component.h"
#include "host/registry.h"

namespace tf {

class Image;

class canvascontrolscript : public Component {
    TF_COMPONENT(canvascontrolscript)

public:
    void describe(Fields& f) override;
    void start() override;
    void frame() override;
    void applicationPause() override { pauseForBackground(); }
    void applicationResume() override { pauseForBackground(); }

    /// Button action by code:
    ///   1 pause (time stops 0.01 s of game time later)   2 resume
    ///   3 music switch (stop / play from the beginning)   4 sound switch
    ///   5 main menu ("AnaMenu")                          6 restart this scene
    /// 5 and 6 set the time scale back to 1 first. Any other code does nothing.
    void butonSec(int gelenButon);

    /// The music button; its object carries the audio source of the level music.
    Ref<Object> musicButton;
    /// Music-off and sound-off marks, shown by activating their objects.
    Ref<Image> musicBlock;
    Ref<Image> soundBlock;
    /// The pause button, visible while the level runs.
    Ref<Object> stopButton;
    /// The pause panel: scale (1, 1, 1) shown, (0, 0, 0) hidden.
    Ref<Object> buttons;

private:
    Routine stop();
    Routine boolstopfunction();
    /// The application went to the background or came back.
    void pauseForBackground();
    void showPausePanel();
    /// Sets the time scale back to 1 and drops a freeze that is still pending.
    void runAgain();

    int i1 = 1;
    int i0 = 0;
    /// While true the back key does nothing; cleared 1.5 s after the level starts.
    bool boolstop = true;
    /// The pending freeze of the last pause press.
    RoutineHandle stopHandle;
};

}  // namespace tf
