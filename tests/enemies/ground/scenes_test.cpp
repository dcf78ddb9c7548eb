// One small level per kind of ground enemy (tests/enemies/ground/scenes/): each loads and
// plays without an error line, and the scene check accepts each when it is put in a row.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/scene_check.h"
#include "support/fixture.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using testing::Fixture;

const fs::path kHere = fs::path(__FILE__).parent_path() / "scenes";
const char* const kScenes[] = {"patrol", "guarding", "follower", "zombie", "boulders"};

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GroundScenes : public ::testing::TestWithParam<const char*> {};

TEST_P(GroundScenes, LoadsAndPlaysWithoutErrorLines) {
    Fixture f;
    f.load(readFile(kHere / (std::string(GetParam()) + ".json")));
    f.run(300);
    for (const auto& line : f.logLines()) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Kinds, GroundScenes, ::testing::ValuesIn(kScenes));

TEST(GroundScenesCheck, SceneCheckAcceptsEveryKindScene) {
    // A copy of the game's data folder (links out of it would be refused), with the kind
    // scenes added to the row.
    const fs::path data =
        fs::temp_directory_path() / ("tf_ground_check_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data / "scenes" / "ground_tests");
    const fs::path game = TF_DATA_DIR;
    if (fs::exists(game / "assets"))
        fs::copy(game / "assets", data / "assets", fs::copy_options::recursive);
    for (const auto& e : fs::directory_iterator(game / "scenes")) {
        const fs::path name = e.path().filename();
        if (name == "manifest.json") continue;
        fs::copy(e.path(), data / "scenes" / name, fs::copy_options::recursive);
    }
    nlohmann::json manifest = nlohmann::json::parse(readFile(game / "scenes" / "manifest.json"));
    int index = 900;
    for (const char* s : kScenes) {
        fs::copy_file(kHere / (std::string(s) + ".json"),
                      data / "scenes" / "ground_tests" / (std::string(s) + ".json"));
        manifest["scenes"].push_back({{"index", index++},
                                      {"name", std::string("GroundTest_") + s},
                                      {"file", std::string("ground_tests/") + s + ".json"}});
    }
    std::ofstream(data / "scenes" / "manifest.json") << manifest.dump(2);

    std::ostringstream out;
    checkScenes(data.string(), out);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (line.find("ground_tests/") != std::string::npos ||
            line.find("ground_enemies") != std::string::npos)
            ADD_FAILURE() << line;
    fs::remove_all(data);
}

}  // namespace
}  // namespace tf
