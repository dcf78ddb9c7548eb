// What the game asks of the scene row is the row's own "required" part; --check holds the
// row to it, one line for each scene that is not there or is at another index.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/manifest.h"
#include "host/scene_check.h"
#include "support/file_tree.h"
#include "support/scratch.h"

namespace tf::testing {
namespace {

TEST(ManifestRequired, TheCheckHoldsTheRowToWhatItsRequiredPartAsks) {
    const std::string menu = R"({"objects": []})";
    const struct {
        const char* what;
        std::string row;
        std::vector<std::string> lines;  // each must be in the check's output
        std::vector<std::string> not_;   // and none of these
    } cases[] = {
        {"the shipped rule, a scene short",
         R"({"required": {"indices": 3, "names": [{"name": "AnaMenu", "index": 0}, {"name": "End"}]},
             "scenes": [{"index": 0, "name": "AnaMenu", "file": "menu.json"},
                        {"index": 2, "name": "End", "file": "menu.json"}]})",
         {"scenes/manifest.json: scene 1: missing from the row"},
         {"scene 0:", "scene 2:", "\"End\""}},
        {"a named scene missing, another at the wrong index",
         R"({"required": {"names": [{"name": "AnaMenu", "index": 0}, {"name": "End"}]},
             "scenes": [{"index": 1, "name": "AnaMenu", "file": "menu.json"}]})",
         {"scenes/manifest.json: scene \"End\": missing from the row",
          "scenes/manifest.json: \"AnaMenu\" must be scene 0"},
         {}},
        {"no required part asks for nothing",
         R"({"scenes": [{"index": 5, "name": "Other", "file": "menu.json"}]})",
         {},
         {"missing from the row", "must be scene"}},
        {"a broken required part",
         R"({"required": {"indices": "all"}, "scenes": []})",
         {"scenes/manifest.json: required: needs indices (a count) and names (a list)"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir("tf-row");
        makeFiles(dir.path(), {{FileStep::Text, "scenes/manifest.json", c.row},
                               {FileStep::Text, "scenes/menu.json", menu}});
        std::ostringstream out;
        checkScenes(dir.path().string(), out);
        for (const std::string& l : c.lines)
            EXPECT_NE(out.str().find(l), std::string::npos) << out.str();
        for (const std::string& l : c.not_)
            EXPECT_EQ(out.str().find(l), std::string::npos) << out.str();
    }
}

}  // namespace
}  // namespace tf::testing
