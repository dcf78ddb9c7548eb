#pragma once
/// The persistent key-value store of integers and texts (the only lasting state).
/// Reads are cheap (they happen in every fixed step); each write is durable when the
/// call returns, or, inside a `Store::Transaction`, when the outermost one ends.
///
/// Several copies of the game may share one save (two windows, a headless run beside
/// the window, a tool). A write that depends on what was read (raising the unlocked
/// level, improving a star record, spending or restoring a life) is done inside a
/// `Store::Transaction`: there the reads give what the save holds now, and no other copy
/// writes until the transaction ends.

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

    /// Takes in what another copy of the game wrote to the same save since the last look.
    /// The game calls it once per frame, before any component runs; it costs next to
    /// nothing when nothing changed.
    virtual void refresh() {}

    /// Writes grouped into one commit: they reach the save together or not at all (a kill
    /// in between loses the whole group, never half of it). Inside, reads give the save's
    /// current values and no other copy of the game can write, so a value read there can
    /// be raised without undoing another copy's progress. Transactions nest; only the
    /// outermost one commits, when it goes out of scope.
    class Transaction {
    public:
        explicit Transaction(Store& store) : store_(store) { store_.beginTransaction(); }
        ~Transaction() { store_.endTransaction(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        Store& store_;
    };

protected:
    /// Called in pairs by `Transaction`, possibly nested.
    virtual void beginTransaction() {}
    virtual void endTransaction() {}
};

/// A store that lives only in memory (tests, `--save :memory:`).
class MemoryStore : public Store {
public:
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override { set(key, (long long)value); }
    std::string getText(const std::string& key) const override;
    void setText(const std::string& key, const std::string& value) override { set(key, value); }
    std::map<std::string, Value> all() const override { return values_; }

    /// How many commits a file-backed store would have made so far: one per write outside
    /// a transaction, one per outermost transaction that wrote something.
    int commits() const { return commits_; }
    /// True while a transaction is open.
    bool inTransaction() const { return depth_ > 0; }

protected:
    void beginTransaction() override { ++depth_; }
    void endTransaction() override;

private:
    void set(const std::string& key, Value v);

    std::map<std::string, Value> values_;
    int depth_ = 0;
    bool wrote_ = false;
    int commits_ = 0;
};

}  // namespace tf
