/*
 * Keeps lines in memory; at the default capacity, the oldest 10001 go at once, making erasures
 * rare.
 */
#include "host/log.h"

#include <cstdio>

namespace tf {

void Log::write(std::string line) {
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
    if (lines_.size() >= capacity_)
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(capacity_ / 10 + 1));
    lines_.push_back(std::move(line));
}

}  // namespace tf
