// The soak in short: the real executable presses random controls over every scene of the
// row (src/app/monkey.h). A longer run by hand: threeforms --headless --monkey SEED --seconds 120
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

struct MonkeyResult {
    int status = -1;
    std::string out;
};

MonkeyResult monkey(const std::string& seed, const std::string& seconds) {
    // The process id keeps two builds' suites running side by side off each other's log.
    const fs::path log =
        fs::temp_directory_path() / ("tf-monkey-" + std::to_string(getpid()) + "-" + seed + ".txt");
    const std::string cmd = "'" TF_GAME_EXE "' --headless --monkey " + seed + " --seconds " +
                            seconds + " >'" + log.string() + "' 2>&1";
    MonkeyResult r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(log);
    r.out = {std::istreambuf_iterator<char>(in), {}};
    fs::remove(log);
    return r;
}

// The run's lines without the memory figures ("rss 16.5 MB"), which differ from run to
// run.
std::string withoutMemory(const std::string& out) {
    std::string kept;
    std::size_t from = 0;
    for (std::size_t at; (at = out.find("rss ", from)) != std::string::npos;) {
        kept += out.substr(from, at - from) + "rss";
        const std::size_t mb = out.find(" MB", at);
        from = mb == std::string::npos ? out.size() : mb + 3;
    }
    return kept + out.substr(std::min(from, out.size()));
}

TEST(Monkey, PlaysEverySceneOfTheRowTwiceWithoutACrashOrGrowth) {
    const MonkeyResult r = monkey("11", "4");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("monkey: done"), std::string::npos) << r.out;

    std::ifstream in(std::string(TF_DATA_DIR) + "/scenes/manifest.json");
    const auto manifest = nlohmann::json::parse(in);
    for (const auto& e : manifest["scenes"]) {
        const std::string name = e["name"];
        for (const char* pass : {"pass 1: ", "pass 2: "}) {
            const std::string line = std::string("monkey: ") + pass +
                                     std::to_string(e["index"].get<int>()) + " " + name + ": ";
            EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
        }
    }
}

TEST(Monkey, TheSameSeedPlaysTheSameGame) {
    const MonkeyResult a = monkey("5", "1");
    const MonkeyResult b = monkey("5", "1");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(withoutMemory(a.out), withoutMemory(b.out));
}

}  // namespace
