#include "app/output_guard.h"

#include <system_error>

#include "app/shown_text.h"

namespace tf {

namespace fs = std::filesystem;

namespace {

// Paths in messages stay on one line of sane length.
std::string shown(const fs::path& p) {
    return oneLine(p.string(), 120);
}

bool inside(const fs::path& file, const fs::path& folder) {
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty()) continue;  // the empty last part of "a/b/"
        if (f == file.end() || *f != *d) return false;
    }
    return true;
}

}  // namespace

fs::path OutputGuard::resolve(const fs::path& path) {
    std::error_code ec;
    fs::path at = fs::absolute(path, ec);
    if (ec) return path.lexically_normal();
    // A dangling symlink counts as missing for weakly_canonical, yet writing through it
    // creates its target: follow it by hand (as the kernel would, to 40 links).
    for (int hop = 0; hop < 40; ++hop) {
        if (!fs::is_symlink(fs::symlink_status(at, ec)) || ec) break;
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) break;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    if (fs::exists(at, ec)) {
        fs::path real = fs::canonical(at, ec);
        if (!ec) return real;
    }
    const fs::path name = at.filename();
    if (name.empty() || name == "." || name == "..") {
        fs::path real = fs::weakly_canonical(at, ec);
        return ec ? at.lexically_normal() : real;
    }
    fs::path folder = fs::weakly_canonical(at.parent_path(), ec);
    if (ec) folder = at.parent_path().lexically_normal();
    return folder / name;
}

void OutputGuard::protectSave(const std::string& file) {
    if (file.empty() || file == ":memory:") return;
    // SQLite names its journals after the path it was given; either way they sit beside
    // the real file.
    const fs::path real = resolve(file);
    const struct {
        const char* suffix;
        const char* what;
    } parts[] = {{"", "the save"},
                 {"-wal", "the save's write-ahead log"},
                 {"-shm", "the save's shared-memory file"},
                 {"-journal", "the save's journal"}};
    for (const auto& p : parts) {
        fs::path beside = real;
        beside += p.suffix;
        files_.push_back({beside, p.what});
        files_.push_back({resolve(file + p.suffix), p.what});
    }
}

void OutputGuard::protectFolder(const std::string& folder) {
    if (!folder.empty()) folders_.push_back(resolve(folder));
}

bool OutputGuard::allows(const std::string& file, std::string& why) const {
    const fs::path real = resolve(file);
    std::error_code ec;
    const bool exists = fs::exists(real, ec);
    for (const Guarded& g : files_) {
        std::error_code same;
        if (real == g.path || (exists && fs::equivalent(real, g.path, same))) {
            why = "would overwrite " + g.what + " " + shown(g.path);
            return false;
        }
    }
    for (const fs::path& folder : folders_) {
        if (inside(real, folder)) {
            why = "lies in the game data " + shown(folder);
            return false;
        }
    }
    return true;
}

}  // namespace tf
