#pragma once
// A data folder of the fuzz run's own (under the temp dir): targets whose reader takes a
// file by name write each input into it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline const std::filesystem::path& dataDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("tf-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "scenes" / "templates");
        std::filesystem::create_directories(d / "assets");
        return d;
    }();
    return dir;
}

inline void write(const std::string& rel, const char* data, std::size_t size) {
    std::ofstream(dataDir() / rel, std::ios::binary | std::ios::trunc).write(data, size);
}

inline void write(const std::string& rel, const std::string& text) {
    write(rel, text.data(), text.size());
}

}  // namespace fuzz
