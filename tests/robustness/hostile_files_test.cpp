// Every data file the game reads, fed hostile JSON: each reader gives one line naming
// what is wrong and goes on, where the JSON parser on its own would throw (a number
// beyond double range) or a walk of the document would run out of stack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/key_map.h"
#include "app/sprite_sheet.h"
#include "host/ad_service.h"
#include "host/animator_controller.h"
#include "host/animator_library.h"
#include "host/log.h"
#include "host/manifest.h"
#include "host/scene_json.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

/// A scratch folder for the files the readers take by name.
class Folder {
public:
    // The process id in the name keeps two test runs at the same time out of each other's folder.
    Folder() : root_(fs::temp_directory_path() / ("tf_hostile_" + std::to_string(::getpid()))) {
        fs::create_directories(root_);
    }
    ~Folder() { fs::remove_all(root_); }
    std::string write(const std::string& name, const std::string& text) const {
        fs::create_directories((root_ / name).parent_path());
        // Binary mode keeps the hostile bytes as given. The unnamed stream closes at the end of
        // this statement, so the file is complete before a reader opens it.
        std::ofstream(root_ / name, std::ios::binary) << text;
        return (root_ / name).string();
    }
    std::string path() const { return root_.string(); }

private:
    fs::path root_;
};

/// Reads `text` as one kind of data file; returns its error line ("" when it was taken).
using Reader = std::function<std::string(const Folder&, const std::string&)>;

struct Kind {
    const char* what;
    Reader read;
};

// Readers that load by file name get the text written to the folder first; the key map and the
// sprite sheet parse it from memory.
const Kind kKinds[] = {
    {"scene row",
     [](const Folder& f, const std::string& text) {
         SceneManifest m;
         std::string error;
         return m.load(f.write("manifest.json", text), error) ? std::string() : error;
     }},
    {"settings",
     [](const Folder& f, const std::string& text) {
         ::unsetenv(kGameIdEnvironment);
         std::string warning;
         loadAdSettings(f.write("settings.json", text), &warning);
         return warning;
     }},
    {"key map",
     [](const Folder&, const std::string& text) {
         KeyMap map;
         std::string error;
         return map.parse(text, error) ? std::string() : error;
     }},
    {"sprite sheet",
     [](const Folder&, const std::string& text) {
         SheetFile sheet;
         std::string error;
         return parseSheetFile(text, sheet, error) ? std::string() : error;
     }},
    {"animator controller",
     [](const Folder& f, const std::string& text) {
         f.write("assets/animators/hostile.json", text);
         Log log;
         AnimatorLibrary lib(f.path(), log);
         // A failed get leaves its message as the last log line. The empty check guards back(); a
         // failure without a message comes out as "" and so fails the test.
         return lib.get("hostile") || log.lines().empty() ? std::string() : log.lines().back();
     }},
};

struct Hostile {
    const char* what;
    std::string text;
    const char* says;
};

// Columns point at the last character of the number: in the first text 1e400 fills columns 14 to
// 18, in the second the count starts anew after the line break and -1e999 ends at 11.
const Hostile kHostile[] = {
    {"number beyond double range", R"({"a": [1, 2, 1e400]})",
     "line 1, column 18: bad JSON: number overflow parsing '1e400'"},
    {"negative number beyond double range", "{\n\"a\": -1e999}",
     "line 2, column 11: bad JSON: number overflow parsing '-1e999'"},
    {"brackets nested beyond the limit", std::string(100000, '[') + std::string(100000, ']'),
     "bad JSON: arrays and objects nested deeper than 1024 levels"},
    {"bytes that are not UTF-8", "{\"a\": \"\xff\xfe\"}", "bad JSON:"},
};

TEST(HostileFiles, EveryReaderGivesOneLine) {
    Folder folder;
    for (const Kind& k : kKinds)
        for (const Hostile& h : kHostile) {
            const std::string line = k.read(folder, h.text);
            // A reader that took the text returns "", in which none of the messages is found, so
            // wrongly accepted input fails here too.
            EXPECT_NE(line.find(h.says), std::string::npos)
                << k.what << ", " << h.what << "\n  got: " << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << k.what << ", " << h.what;
        }
}

TEST(HostileFiles, NestingUpToTheLimitParses) {
    nlohmann::json doc;
    std::string error;
    const std::size_t n = kMaxJsonNesting;
    EXPECT_TRUE(parseJsonText(std::string(n, '[') + std::string(n, ']'), "f", doc, error)) << error;
    // One bracket more than the limit of 1024: the message points at the 1025th, the first one too
    // deep.
    EXPECT_FALSE(parseJsonText(std::string(n + 1, '[') + std::string(n + 1, ']'), "f", doc, error));
    EXPECT_EQ(error,
              "f: line 1, column 1025: bad JSON: arrays and objects nested deeper than "
              "1024 levels");
}

TEST(HostileFiles, TextThatIsNotUtf8IsWrittenWithReplacements) {
    // Each bad byte becomes its own U+FFFD (ef bf bd): \xc3 opens a two-byte character, but a
    // space follows, so it alone is replaced and the space stays. Keys are treated like values,
    // and come out sorted.
    const nlohmann::json j = {{"log", {"ok", std::string("bad \xff\xc3 end")}},
                              {std::string("key \xfe"), 1}};
    EXPECT_EQ(jsonText(j),
              "{\"key \xef\xbf\xbd\":1,\"log\":[\"ok\",\"bad \xef\xbf\xbd\xef\xbf\xbd end\"]}");
}

}  // namespace
}  // namespace tf
