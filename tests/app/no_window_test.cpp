// Without a display that answers, SDL quietly falls back to its offscreen video driver,
// and the game would run on with nobody able to see it. It says so in one line and stops
// instead; ./play's check (scripts/display-check) says the same before it builds.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// An X display number no server on this machine answers at.
std::string freeDisplay() {
    for (int n = 99;; ++n)
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return ":" + std::to_string(n);
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `command` with DISPLAY at `display`, no video driver asked for, no Wayland, an empty
// runtime folder (so that the Wayland library finds nothing and says nothing) and a session
// bus that is not there (else libdbus asks the X display to start one, and keeps the
// buffers of that failed attempt to the end, which the leak check reports).
Outcome withoutDisplay(const std::string& command, const std::string& display) {
    testing::ScratchFolder dir("tf-nowindow");
    const std::string out = (dir.path() / "stdout.txt").string();
    const std::string err = (dir.path() / "stderr.txt").string();
    // The time limit only keeps a game that runs on regardless from holding up the suite.
    const std::string cmd =
        "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY='" + display + "' XDG_RUNTIME_DIR='" +
        dir.path().string() +
        "' DBUS_SESSION_BUS_ADDRESS='unix:path=" + (dir.path() / "no-bus").string() +
        "' SDL_AUDIODRIVER=dummy timeout 60 " + command + " >'" + out + "' 2>'" + err + "'";
    Outcome r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = testing::readWholeFile(out);
    r.err = testing::readWholeFile(err);
    return r;
}

TEST(DesktopNoWindow, ADisplayNobodyServesIsOneLineAndExitOne) {
    const std::string display = freeDisplay();
    const Outcome r = withoutDisplay("'" TF_GAME_EXE "' --save :memory:", display);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "cannot open a window on display " + display + "\n");
}

TEST(DesktopNoWindow, PlaysCheckSaysTheSameBeforeBuilding) {
    const std::string display = freeDisplay();
    const std::string check = "'" TF_DATA_DIR "/scripts/display-check'";
    Outcome r = withoutDisplay(check, display);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "cannot open a window on display " + display + "\n");
    r = withoutDisplay("env -u DISPLAY " + check, display);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "cannot open a window: DISPLAY is not set\n");
}

}  // namespace
}  // namespace tf
