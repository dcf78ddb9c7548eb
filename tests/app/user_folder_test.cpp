// Where the player's files go, and that naming the folder does not create it.
#include "app/user_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace tf {
namespace {

namespace fs = std::filesystem;

// Sets (or, for nullptr, unsets) an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may stop being valid once setenv or unsetenv runs.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps after someone else had set it
    // again.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // No value means the variable was unset, which is kept apart from one set to the empty string.
    std::optional<std::string> old_;
};

class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X's in place, so it needs a writable buffer
        // rather than a literal.
        std::string pattern = (fs::temp_directory_path() / "tf-home-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(UserFolderTest, FollowsTheXdgRules) {
    const struct {
        const char* xdg;   // nullptr: unset
        const char* home;  // nullptr: unset
        const char* folder;
    } cases[] = {
        {nullptr, "/home/player", "/home/player/.local/share/ThreeForms/ThreeForms/"},
        {"", "/home/player", "/home/player/.local/share/ThreeForms/ThreeForms/"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {"relative/data", "/home/player", "/home/player/.local/share/ThreeForms/ThreeForms/"},
        {"./data", "/home/player", "/home/player/.local/share/ThreeForms/ThreeForms/"},
        {"/data/", "/home/player", "/data/ThreeForms/ThreeForms/"},
        {"/data", nullptr, "/data/ThreeForms/ThreeForms/"},
        {nullptr, nullptr, ""},
        {"relative/data", "relative-home", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " +
                     (c.home ? c.home : "(unset)"));
        // Both variables are scoped to one pass of the loop, so each case starts from the real
        // environment and not from the previous row.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(userDataFolder(), c.folder);
    }
}

TEST_F(UserFolderTest, OnlyTheSaveFileMakesTheFolder) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", dir_.c_str());
    const std::string folder = (dir_ / ".local/share/ThreeForms/ThreeForms/").string();
    EXPECT_EQ(userDataFolder(), folder);
    // This has to be checked before defaultSaveFile() is called, since that call makes the folder.
    EXPECT_TRUE(fs::is_empty(dir_));

    EXPECT_EQ(defaultSaveFile(), folder + "save.sqlite");
    ASSERT_TRUE(fs::is_directory(folder));
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode, leaving the permissions: everything for the
    // owner, nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(fs::exists(folder + "save.sqlite"));  // the store makes the file
}

// The real program, with a window (SDL's offscreen driver) and with the headless runner.
TEST_F(UserFolderTest, TheGameMakesNoFolderWithoutASaveAndHonoursOnlyAnAbsoluteXdgFolder) {
    const fs::path home = dir_ / "home";
    // The program runs with this as its current directory, so a folder made from a relative path
    // would turn up here and not in the home folder.
    const fs::path work = dir_ / "work";
    fs::create_directories(home);
    fs::create_directories(work);
    // The variables are set inside the shell command, so they reach the started game and leave the
    // test's own environment alone.
    const std::string env = "cd '" + work.string() + "' && HOME='" + home.string() +
                            "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";
    const std::string game = "'" TF_GAME_EXE "'";
    const std::string quiet = " >/dev/null 2>&1";

    // SDL's offscreen video driver leaks a little at exit, which is not what this is about.
    const std::string window = env + "XDG_DATA_HOME= ASAN_OPTIONS=detect_leaks=0 " + game +
                               " --save :memory: --width 320 --height 180 --screenshot '" +
                               (dir_ / "shot.png").string() + "' --at 0" + quiet;
    ASSERT_EQ(std::system(window.c_str()), 0) << window;
    const std::string headless =
        env + "XDG_DATA_HOME= " + game +
        " --headless --scene TestEmpty --seconds 0.1 --save :memory:" + quiet;
    ASSERT_EQ(std::system(headless.c_str()), 0) << headless;
    EXPECT_TRUE(fs::is_empty(home));
    EXPECT_TRUE(fs::is_empty(work));

    // Without --save the game falls back on its default file. The relative XDG folder must be
    // ignored, so the working folder stays empty and the save lands under HOME.
    const std::string relative = env + "XDG_DATA_HOME=relative " + game +
                                 " --headless --scene TestEmpty --seconds 0.1" + quiet;
    ASSERT_EQ(std::system(relative.c_str()), 0) << relative;
    EXPECT_TRUE(fs::is_empty(work));
    EXPECT_TRUE(fs::exists(home / ".local/share/ThreeForms/ThreeForms/save.sqlite"));
}

}  // namespace
}  // namespace tf
