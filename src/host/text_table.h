#pragma once
/// The words the player reads, in one language. Each language has a folder
/// assets/text/<code>/ of JSON files, each one object of key → text; every file of the
/// folder is read, in name order, and merged into one table, so each part of the game can
/// keep its own file. Log lines never come from here: they stay as the game writes them.
///
/// A text may hold slots that the component showing it fills: "{name}" is replaced by the
/// value given for `name` ("Music {percent} %"). Docs: docs/scene-format.md ("Texts").

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tf {

/// The languages the game ships, by code; the first is the one used when nothing else
/// chooses.
inline constexpr std::array<const char*, 2> kLanguages{"en", "tr"};

/// True for a code of `kLanguages`.
bool knownLanguage(const std::string& code);

/// One value for a slot of a text: {"percent", "70"}.
using TextSlot = std::pair<const char*, std::string>;

class TextTable {
public:
    /// Reads assets/text/<language>/*.json of the data folder. Each problem (a broken
    /// file, a value that is no text, a key that two files of the language both hold) is
    /// one line in `errors`; everything else is kept (of a key held twice, the first file's).
    static TextTable load(const std::string& dataDir, const std::string& language,
                          std::vector<std::string>& errors);

    /// The code the table was read for ("en"); empty for an empty table.
    const std::string& language() const { return language_; }
    /// The text of `key`, or null when the table has none.
    const std::string* find(const std::string& key) const;
    bool has(const std::string& key) const { return find(key) != nullptr; }
    /// The text of `key` with its slots filled; a slot without a value stays as written.
    /// A key the table lacks gives the key itself, so the gap shows on screen.
    std::string format(const std::string& key, const std::vector<TextSlot>& slots = {}) const;
    /// Every key and its text, in key order.
    const std::map<std::string, std::string>& entries() const { return texts_; }

    /// Adds or replaces one text (tests, tools).
    void set(const std::string& key, std::string text) { texts_[key] = std::move(text); }

private:
    std::string language_;
    std::map<std::string, std::string> texts_;
};

/// True when the data folder has assets/text/ at all. A data folder without it (a test's
/// own, a tool's) shows the words its scenes write, and nothing is missing.
bool hasTextTables(const std::string& dataDir);

/// `text` with each "{name}" of `slots` replaced by its value.
std::string fillSlots(const std::string& text, const std::vector<TextSlot>& slots);

}  // namespace tf
