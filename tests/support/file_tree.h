#pragma once
/// Small data folders for tests of hostile files: text files, FIFOs, links, folders and
/// folders nobody may read, made under a root; and a sound scene row to put in them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace tf::testing {

struct FileStep {
    enum Kind { Text, Fifo, Link, Folder, Locked } kind = Text;
    std::string path;  ///< below the root
    std::string what;  ///< the text of a file, the target of a link
};

/// Makes each step in order under `root`, replacing what its path held before; the
/// folders on the way are made as needed.
inline void makeFiles(const std::filesystem::path& root, const std::vector<FileStep>& steps) {
    namespace fs = std::filesystem;
    for (const FileStep& s : steps) {
        const fs::path p = root / s.path;
        std::error_code ec;
        if (!fs::exists(p.parent_path(), ec)) fs::create_directories(p.parent_path(), ec);
        fs::remove(p, ec);
        switch (s.kind) {
            case FileStep::Text:
                std::ofstream(p, std::ios::binary) << s.what;
                break;
            case FileStep::Fifo:
                ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0) << p;
                break;
            case FileStep::Link:
                fs::create_symlink(s.what, p);
                break;
            case FileStep::Folder:
                fs::create_directories(p);
                break;
            case FileStep::Locked:
                fs::create_directories(p);
                std::ofstream(p / "t.json") << R"({"templates": {}})";
                fs::permissions(p, fs::perms::none);
                break;
        }
    }
}

/// A sound scene row: scenes 0 to 16 all "menu.json", 17 the closing scene in `closing`.
inline std::string sceneRow(const std::string& closing = "menu.json") {
    std::string row =
        R"({"required": {"indices": 17, "names": [{"name": "AnaMenu", "index": 0}, )"
        R"({"name": "FinalScene1"}]}, "scenes": [{"index": 0, "name": "AnaMenu", "file": "menu.json"})";
    for (int i = 1; i <= 16; ++i)
        row += ", {\"index\": " + std::to_string(i) + ", \"name\": \"L" + std::to_string(i) +
               "\", \"file\": \"menu.json\"}";
    return row + R"(, {"index": 17, "name": "FinalScene1", "file": ")" + closing + "\"}]}";
}

}  // namespace tf::testing
