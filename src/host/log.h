#pragma once
/// The diagnostic log: plain lines, no levels. Tests and the dump read the captured
/// lines; the desktop build also echoes them to standard error.

#include <string>
#include <vector>

namespace tf {

class Log {
public:
    void write(std::string line);
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    /// Echo every line to standard error as it is written (off in tests).
    void setEcho(bool on) { echo_ = on; }
    /// Lines kept in memory; older ones are dropped (a long run logs every frame).
    void setCapacity(std::size_t n) { capacity_ = n; }

private:
    std::vector<std::string> lines_;
    std::size_t capacity_ = 100000;
    bool echo_ = false;
};

}  // namespace tf
