#include "host/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tf {

namespace {

/// What a file that is not a regular one is, for the error line.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe (FIFO), not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

std::string tooLarge(std::size_t limit) {
    return "is larger than " + std::to_string(limit >> 20) +
           " MB (the limit for this kind of file)";
}

FileRead fail(FileRead kind, const std::string& name, const std::string& what, std::string& error) {
    error = name + ": " + what;
    return kind;
}

FileRead failErrno(int code, const std::string& name, std::string& error) {
    if (code == ENOENT || code == ENOTDIR || code == ENAMETOOLONG)
        return fail(FileRead::Missing, name, "no such file", error);
    return fail(FileRead::Refused, name,
                std::string("cannot be read (") + std::strerror(code) + ")", error);
}

/// Both readers: with `cut` the read stops after `limit` bytes, without it a longer file
/// is refused.
FileRead readRegular(const std::string& path, const std::string& name, std::size_t limit, bool cut,
                     std::string& bytes, std::string& error, bool* notRegular) {
    bytes.clear();
    if (notRegular) *notRegular = false;
    if (path.empty() || path.find('\0') != std::string::npos)
        return fail(FileRead::Missing, name, "no such file", error);
    const auto special = [&](mode_t mode) {
        if (notRegular) *notRegular = true;
        return fail(FileRead::Refused, name, kindOf(mode), error);
    };
    // Look before opening: opening some devices does something by itself.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return failErrno(errno, name, error);
    if (!S_ISREG(st.st_mode)) return special(st.st_mode);
    if (!cut && static_cast<std::uintmax_t>(st.st_size) > limit)
        return fail(FileRead::Refused, name, tooLarge(limit), error);

    // Not blocking, and checked again once open, in case the file was swapped meanwhile
    // (opening a FIFO without O_NONBLOCK waits for a writer).
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failErrno(errno, name, error);
    FileRead result = FileRead::Ok;
    if (::fstat(fd, &st) != 0) {
        result = failErrno(errno, name, error);
    } else if (!S_ISREG(st.st_mode)) {
        result = special(st.st_mode);
    } else {
        // Files of /proc and the like say size 0 and have more: the limit counts what is
        // read, whatever the size says.
        char chunk[65536];
        while (result == FileRead::Ok) {
            const std::size_t want =
                cut ? std::min(sizeof chunk, limit - bytes.size()) : sizeof chunk;
            if (want == 0) break;
            const ssize_t n = ::read(fd, chunk, want);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = failErrno(errno, name, error);
            } else if (n == 0) {
                break;
            } else if (bytes.size() + static_cast<std::size_t>(n) > limit) {
                result = fail(FileRead::Refused, name, tooLarge(limit), error);
            } else {
                bytes.append(chunk, static_cast<std::size_t>(n));
            }
        }
    }
    ::close(fd);
    if (result != FileRead::Ok) bytes.clear();
    return result;
}

}  // namespace

FileRead readWholeFile(const std::string& path, const std::string& name, std::size_t limit,
                       std::string& bytes, std::string& error) {
    return readRegular(path, name, limit, false, bytes, error, nullptr);
}

FileRead readFileStart(const std::string& path, const std::string& name, std::size_t count,
                       std::string& bytes, std::string& error, bool* notRegular) {
    return readRegular(path, name, count, true, bytes, error, notRegular);
}

}  // namespace tf
