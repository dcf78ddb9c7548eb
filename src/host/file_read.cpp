#include "host/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

FileRead readWholeFile(const std::string& path, const std::string& name, std::size_t limit,
                       std::string& bytes, std::string& error) {
    bytes.clear();
    if (path.empty() || path.find('\0') != std::string::npos)
        return fail(FileRead::Missing, name, "no such file", error);
    // Look before opening: opening some devices does something by itself.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return failErrno(errno, name, error);
    if (!S_ISREG(st.st_mode)) return fail(FileRead::Refused, name, kindOf(st.st_mode), error);
    if (static_cast<std::uintmax_t>(st.st_size) > limit)
        return fail(FileRead::Refused, name, tooLarge(limit), error);

    // Not blocking, and checked again once open, in case the file was swapped meanwhile
    // (opening a FIFO without O_NONBLOCK waits for a writer).
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failErrno(errno, name, error);
    FileRead result = FileRead::Ok;
    if (::fstat(fd, &st) != 0) {
        result = failErrno(errno, name, error);
    } else if (!S_ISREG(st.st_mode)) {
        result = fail(FileRead::Refused, name, kindOf(st.st_mode), error);
    } else {
        // Files of /proc and the like say size 0 and have more: read up to one byte past
        // the limit whatever the size says.
        char chunk[65536];
        while (result == FileRead::Ok) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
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

}  // namespace tf
