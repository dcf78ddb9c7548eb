/*
 * Values sit in an ordered map, and `set` counts a commit at once outside a transaction but inside
 * one only marks `wrote_`, which the outermost `endTransaction` turns into one commit.
 */
#include "host/store.h"

#include <cassert>

namespace tf {

int MemoryStore::getInt(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const auto* v = std::get_if<long long>(&it->second);
    return v ? static_cast<int>(*v) : 0;
}

std::string MemoryStore::getText(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string{};
}

void MemoryStore::set(const std::string& key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v) return;  // the file store skips these too
    values_[key] = std::move(v);
    if (depth_ > 0)
        wrote_ = true;
    else
        ++commits_;
}

void MemoryStore::endTransaction() {
    assert(depth_ > 0);
    if (depth_ <= 0) return;
    // With two nested transactions the inner end takes the depth from 2 to 1 and returns, leaving
    // `wrote_` for the outer end.
    if (--depth_ > 0) return;
    if (wrote_) ++commits_;
    wrote_ = false;
}

}  // namespace tf
