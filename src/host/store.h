#pragma once
/// The persistent key-value store of integers and texts (the only lasting state).
/// Reads are cheap (they happen in every fixed step); each write is durable when the
/// call returns.

#include <map>
#include <string>
#include <variant>

namespace tf {

class Store {
public:
    using Value = std::variant<long long, std::string>;
    virtual ~Store() = default;

    virtual bool hasKey(const std::string& key) const = 0;
    /// 0 when absent or when the key holds a text.
    virtual int getInt(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    /// Empty when absent or when the key holds an integer.
    virtual std::string getText(const std::string& key) const = 0;
    virtual void setText(const std::string& key, const std::string& value) = 0;
    /// Every key with its value, for the dump and tools.
    virtual std::map<std::string, Value> all() const = 0;
};

/// A store that lives only in memory (tests, `--save :memory:`).
class MemoryStore : public Store {
public:
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override { values_[key] = (long long)value; }
    std::string getText(const std::string& key) const override;
    void setText(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    std::map<std::string, Value> all() const override { return values_; }

private:
    std::map<std::string, Value> values_;
};

}  // namespace tf
