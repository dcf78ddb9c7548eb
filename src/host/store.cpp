#include "host/store.h"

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

}  // namespace tf
