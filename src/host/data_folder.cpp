/*
 * Turns a file name from scene data into a path under the data folder and reads the file there.
 * The text of the name is checked before the disk is asked; then the root and the full path are
 * resolved and compared. A failure gives a FileRead value and one error line, and reading starts
 * only after the path was accepted.
 */
#include "host/data_folder.h"

#include <filesystem>
#include <system_error>

namespace tf {

namespace fs = std::filesystem;

FileRead locateDataFile(const std::string& dataDir, const std::string& folder,
                        const std::string& name, std::string& path, std::string& error) {
    path.clear();
    const std::string shown = folder.empty() ? name : folder + "/" + name;
    // System calls end a path at the first NUL, so the file opened could differ from the name
    // checked.
    if (name.find('\0') != std::string::npos) {
        error = folder + "/: a file name with a NUL character in it";
        return FileRead::Refused;
    }
    // Joining paths with an absolute right side would drop the root and the folder.
    if (!name.empty() && name.front() == '/') {
        error = shown + ": an absolute path (data names files relative to " +
                (folder.empty() ? std::string("the data folder") : folder + "/") + ")";
        return FileRead::Refused;
    }
    // Both sides with every symlink followed, so that a link out of the folder (or a
    // `..` past its top) shows up as a path outside it.
    if (dataDir.empty()) {
        error = shown + ": no such file (no data folder was given)";
        return FileRead::Missing;
    }
    std::error_code ec;
    const fs::path root = fs::canonical(dataDir, ec);
    if (ec) {
        error = shown + ": no such file (the data folder " + dataDir + " cannot be found)";
        return FileRead::Missing;
    }
    // The weak form accepts a tail that does not exist, so Ok does not promise that the file is
    // there.
    const fs::path full = fs::weakly_canonical(root / folder / name, ec);
    if (ec) {
        const bool missing = ec == std::errc::no_such_file_or_directory ||
                             ec == std::errc::not_a_directory || ec == std::errc::filename_too_long;
        error = shown + (missing ? ": no such file" : ": cannot be read (" + ec.message() + ")");
        return missing ? FileRead::Missing : FileRead::Refused;
    }
    const fs::path inside = full.lexically_relative(root);
    // Compares whole path parts, not characters: /data2 seen from /data is ../data2 and is
    // refused, though the strings share a prefix.
    if (inside.empty() || *inside.begin() == "..") {
        error = shown + ": leads outside the data folder; not opened";
        return FileRead::Refused;
    }
    path = full.string();
    return FileRead::Ok;
}

FileRead readDataFile(const std::string& dataDir, const std::string& folder,
                      const std::string& name, std::size_t limit, std::string& bytes,
                      std::string& error) {
    bytes.clear();
    std::string path;
    const FileRead where = locateDataFile(dataDir, folder, name, path, error);
    if (where != FileRead::Ok) return where;
    return readWholeFile(path, folder.empty() ? name : folder + "/" + name, limit, bytes, error);
}

}  // namespace tf
