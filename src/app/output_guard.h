#pragma once
/// The files a run must never write: the player's save, the store file in use (each
/// with the -wal, -shm and -journal files SQLite keeps beside it) and the game data.
/// main() fills one before anything runs and checks every file named on the command
/// line or in the input script; the headless runner asks again just before it writes,
/// since a path may lead elsewhere by then (a symlink made meanwhile).
///
/// Paths are compared after resolving symlinks and "..": a file that exists by what it
/// is (hard links included), one that does not by its resolved folder and its name.

#include <filesystem>
#include <string>
#include <vector>

namespace tf {

class OutputGuard {
public:
    /// Guards the store file `file` and its journals. Ignores "" and ":memory:".
    void protectSave(const std::string& file);
    /// Guards everything inside `folder`.
    void protectFolder(const std::string& folder);

    /// True when `file` may be written. Else false with `why` set to what it would hit,
    /// e.g. "would overwrite the save /home/p/.local/share/.../save.sqlite".
    bool allows(const std::string& file, std::string& why) const;

    /// `path` made absolute with symlinks and ".." resolved; for a file that does not
    /// exist, its resolved folder and its name (a dangling symlink is followed).
    static std::filesystem::path resolve(const std::filesystem::path& path);

private:
    struct Guarded {
        std::filesystem::path path;  ///< resolved
        std::string what;            ///< "the save", "the save's journal"
    };
    std::vector<Guarded> files_;
    std::vector<std::filesystem::path> folders_;  ///< resolved
};

}  // namespace tf
