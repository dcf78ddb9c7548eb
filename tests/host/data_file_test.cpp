// Reading whole files safely, and keeping names from the data inside the data folder: a
// FIFO or a device is refused without waiting on it, sizes are capped also where the
// file system does not tell them, and `..`, absolute names and links out are refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/data_folder.h"
#include "host/file_read.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

/// A folder of its own: `data/` is the data folder, `outside.json` lies beside it.
class DataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tf-files-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // writable buffer, and root_ may be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "data/scenes/templates");
        write("data/scenes/menu.json", "{}");
        write("outside.json", "{}");
        // A FIFO without a writer: opening it for reading in the ordinary blocking way would hang
        // the test instead of failing it.
        ASSERT_EQ(::mkfifo((root_ / "data/scenes/pipe.json").c_str(), 0600), 0);
        // Relative link targets count from the folder holding the link. So "menu.json" stays in
        // data/scenes, while "../../outside.json" climbs from there to the test's root and out of
        // the data folder.
        fs::create_symlink("menu.json", root_ / "data/scenes/alias.json");
        fs::create_symlink("../../outside.json", root_ / "data/scenes/escape.json");
        fs::create_symlink(root_ / "outside.json", root_ / "data/scenes/templates/absolute.json");
        // A link to itself, which the system gives up on with "Too many levels of symbolic links".
        fs::create_symlink("self.json", root_ / "data/scenes/self.json");
        // Leads from templates back to data/scenes, so "up/menu.json" is a path through a link
        // that still ends inside the data folder.
        fs::create_directory_symlink("..", root_ / "data/scenes/templates/up");
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed cleanup does not fail the
        // test.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Binary mode keeps the byte count equal to the text's length, on which the size limits below
    // depend.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    std::string path(const std::string& rel) const { return (root_ / rel).string(); }

    fs::path root_;
};

// The limit is inclusive: the 100-byte file is read with limit 100 and refused with 99. A path
// through a file, an overlong name and an empty path all count as missing, whereas a link loop is
// refused.
TEST_F(DataFiles, OnlyRegularFilesWithinTheLimitAreRead) {
    write("data/big.txt", std::string(100, 'x'));
    const struct {
        std::string path;
        std::size_t limit;
        FileRead result;
        const char* says;  ///< the error line after "NAME: "
    } cases[] = {
        {path("data/scenes/menu.json"), 100, FileRead::Ok, ""},
        {path("data/scenes/alias.json"), 100, FileRead::Ok, ""},  // links are followed
        {path("data/big.txt"), 100, FileRead::Ok, ""},
        {path("data/big.txt"), 99, FileRead::Refused, "is larger than"},
        {path("data/none.json"), 100, FileRead::Missing, "no such file"},
        {path("data/scenes/menu.json/x"), 100, FileRead::Missing, "no such file"},
        {path("data/" + std::string(5000, 'x')), 100, FileRead::Missing, "no such file"},
        {"", 100, FileRead::Missing, "no such file"},
        {path("data/scenes"), 100, FileRead::Refused, "is a folder, not a file"},
        {path("data/scenes/pipe.json"), 100, FileRead::Refused, "is a pipe (FIFO)"},
        {"/dev/zero", 100, FileRead::Refused, "is a device, not a regular file"},
        {"/dev/null", 100, FileRead::Refused, "is a device, not a regular file"},
        {path("data/scenes/self.json"), 100, FileRead::Refused, "cannot be read (Too many levels"},
        // Says it is empty, holds more: the limit counts what is read.
        {"/proc/self/status", 16, FileRead::Refused, "is larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 80) + " limit " + std::to_string(c.limit));
        // The old content shows whether a failed read clears the buffer, as the branch below
        // demands.
        std::string bytes = "old", error;
        EXPECT_EQ(readWholeFile(c.path, "NAME", c.limit, bytes, error), c.result) << error;
        if (c.result == FileRead::Ok) {
            EXPECT_FALSE(bytes.empty());
        } else {
            EXPECT_TRUE(bytes.empty());
            // Error lines begin with the label passed in, here "NAME", and not with the path that
            // was opened.
            EXPECT_EQ(error.rfind(std::string("NAME: ") + c.says, 0), 0u) << error;
        }
    }
}

// Here the count only caps what is returned and a longer file is no error: of 100 bytes, a count
// of 16 gives 16 and a count of 1000 gives all 100.
TEST_F(DataFiles, TheStartOfAFileIsReadWithTheSameChecksAndNoLimit) {
    write("data/big.txt", std::string(100, 'x'));
    const struct {
        std::string path;
        std::size_t count;
        FileRead result;
        std::size_t got;  ///< bytes read
        // Separates the two kinds of refusal: true for a folder, a pipe or a device, false for the
        // link loop, which is refused as well but never reaches a file. Missing files give false
        // too.
        bool notRegular;
    } cases[] = {
        {path("data/big.txt"), 16, FileRead::Ok, 16, false},
        {path("data/big.txt"), 1000, FileRead::Ok, 100, false},
        {path("data/scenes/alias.json"), 16, FileRead::Ok, 2, false},
        {"/proc/self/status", 16, FileRead::Ok, 16, false},
        {path("data/none.json"), 16, FileRead::Missing, 0, false},
        {path("data/scenes"), 16, FileRead::Refused, 0, true},
        {path("data/scenes/pipe.json"), 16, FileRead::Refused, 0, true},  // no wait for a writer
        {"/dev/zero", 16, FileRead::Refused, 0, true},
        {path("data/scenes/self.json"), 16, FileRead::Refused, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " count " + std::to_string(c.count));
        std::string bytes = "old", error;
        // Starts as the opposite of the expected value, so the call has to set the flag in each
        // case, also when it succeeds.
        bool notRegular = !c.notRegular;
        EXPECT_EQ(readFileStart(c.path, "NAME", c.count, bytes, error, &notRegular), c.result)
            << error;
        // For failed reads the expected size is 0, so the leftover "old" must be gone.
        EXPECT_EQ(bytes.size(), c.got);
        EXPECT_EQ(notRegular, c.notRegular);
        if (c.result != FileRead::Ok) {
            EXPECT_EQ(error.rfind("NAME: ", 0), 0u) << error;
        }
    }
}

// What counts is where a name ends up after links are followed, not whether it contains "..". In
// "up/../../outside.json" the link leads to data/scenes, and two steps up from there leave the
// data folder; cancelling "up/.." as text would wrongly give a place inside it.
TEST_F(DataFiles, NamesFromTheDataStayInsideTheDataFolder) {
    const struct {
        const char* folder;
        // A std::string and not a C string, because one name holds a NUL: 9 characters of
        // "menu.json", the NUL and 4 more make the length of 14. Cut at the NUL, it would name a
        // file that exists.
        std::string name;
        FileRead result;
        // Looked for anywhere in the error and only when the read fails. The messages show the
        // folder and the name as given, which is why the absolute path appears as
        // "scenes//etc/passwd".
        const char* says;  ///< in the error line
    } cases[] = {
        {"scenes", "menu.json", FileRead::Ok, ""},
        {"scenes", "alias.json", FileRead::Ok, ""},
        {"scenes", "templates/../menu.json", FileRead::Ok, ""},
        {"scenes/templates", "up/menu.json", FileRead::Ok, ""},  // a link that stays inside
        {"scenes", "none.json", FileRead::Missing, "scenes/none.json: no such file"},
        {"scenes", "../../outside.json", FileRead::Refused,
         "scenes/../../outside.json: leads outside the data folder; not opened"},
        {"scenes", "escape.json", FileRead::Refused, "scenes/escape.json: leads outside"},
        {"scenes", "templates/absolute.json", FileRead::Refused, "leads outside"},
        {"scenes/templates", "up/../../outside.json", FileRead::Refused, "leads outside"},
        {"scenes", "/etc/passwd", FileRead::Refused,
         "scenes//etc/passwd: an absolute path (data names files relative to scenes/)"},
        {"scenes", std::string("menu.json\0../x", 14), FileRead::Refused, "NUL character"},
        {"scenes", "self.json", FileRead::Refused, "scenes/self.json: cannot be read"},
        {"scenes", std::string(5000, 'x'), FileRead::Missing, "no such file"},
    };
    for (const auto& c : cases) {
        // Shortened so that the 5000-character name does not flood the output of a failure.
        SCOPED_TRACE(std::string(c.folder) + " / " + c.name.substr(0, 40));
        std::string bytes, error;
        EXPECT_EQ(readDataFile(path("data"), c.folder, c.name, 100, bytes, error), c.result)
            << error;
        if (c.result == FileRead::Ok)
            EXPECT_EQ(bytes, "{}");
        else
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(DataFiles, ALinkedDataFolderIsItsOwnInside) {
    // The data folder itself may be a link (an installed game pointing at its data).
    fs::create_directory_symlink(root_ / "data", root_ / "linked");
    std::string bytes, error;
    // Inside is measured from where the data folder's link leads; measured from the link's own
    // path, each file would seem to lie outside.
    EXPECT_EQ(readDataFile(path("linked"), "scenes", "menu.json", 100, bytes, error), FileRead::Ok)
        << error;
    // Reaching the folder through a link does not loosen the rule: a link out of it is still
    // refused.
    EXPECT_EQ(readDataFile(path("linked"), "scenes", "escape.json", 100, bytes, error),
              FileRead::Refused);
    // A data folder that does not exist makes the file missing, not refused.
    EXPECT_EQ(readDataFile(path("nowhere"), "scenes", "menu.json", 100, bytes, error),
              FileRead::Missing);
}

}  // namespace
}  // namespace tf
