// The game's text tables against everything that names their keys: both languages hold
// the same keys, every key a scene file, a template or the code names is in both, and
// English reads exactly as the scene files write their words beside the keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/text_table.h"
#include "progress/text_keys.h"

namespace tf {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

TextTable table(const char* language) {
    std::vector<std::string> errors;
    TextTable t = TextTable::load(TF_DATA_DIR, language, errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return t;
}

/// A key named in scene data, with the English words written beside it.
struct KeyUse {
    std::string where;
    std::string key;
    std::string words;  ///< the literal text; empty for a name key of a component
};

void collect(const json& j, const std::string& where, std::vector<KeyUse>& out) {
    if (j.is_object()) {
        const std::string here = j.contains("name") && j["name"].is_string()
                                     ? where + "/" + j["name"].get<std::string>()
                                     : where;
        if (const auto t = j.find("text"); t != j.end() && t->is_object() && t->contains("key"))
            out.push_back({here, (*t)["key"].get<std::string>(), t->value("text", "")});
        if (const auto k = j.find("levelNameKey"); k != j.end() && k->is_string())
            out.push_back(
                {here + ": LevelCompleteBanner", k->get<std::string>(), j.value("levelName", "")});
        for (const auto& [name, v] : j.items()) collect(v, here, out);
    } else if (j.is_array()) {
        for (const auto& v : j) collect(v, where, out);
    }
}

/// Every key the scene files and templates of the data folder name.
std::vector<KeyUse> sceneKeys() {
    std::vector<KeyUse> out;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(TF_DATA_DIR) / "scenes")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        const json doc = json::parse(in, nullptr, false);
        if (doc.is_discarded()) continue;  // the scene check reports it
        collect(doc, fs::relative(e.path(), TF_DATA_DIR).string() + ":", out);
    }
    return out;
}

/// The slots of `words`, such as "{percent}", in the order they stand.
std::multiset<std::string> slotsOf(const std::string& words) {
    std::multiset<std::string> out;
    for (std::size_t open = words.find('{'); open != std::string::npos;
         open = words.find('{', open + 1)) {
        std::size_t close = open + 1;
        while (close < words.size() && words[close] >= 'a' && words[close] <= 'z') ++close;
        if (close < words.size() && words[close] == '}' && close > open + 1)
            out.insert(words.substr(open, close - open + 1));
    }
    return out;
}

/// Whether `words` hold a word: two letters in a row.
bool hasWord(const std::string& words) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    for (std::size_t i = 1; i < words.size(); ++i)
        if (letter(words[i - 1]) && letter(words[i])) return true;
    return false;
}

/// Whether `text` reads as `words` with some value (one character or more) in each slot.
bool fillsSlots(std::string_view text, std::string_view words) {
    if (words.empty()) return text.empty();
    if (words.front() == '{') {
        const std::size_t close = words.find('}');
        if (close != std::string_view::npos &&
            slotsOf(std::string(words.substr(0, close + 1))).size() == 1) {
            const std::string_view rest = words.substr(close + 1);
            for (std::size_t n = 1; n <= text.size(); ++n)
                if (fillsSlots(text.substr(n), rest)) return true;
            return false;
        }
    }
    return !text.empty() && text.front() == words.front() &&
           fillsSlots(text.substr(1), words.substr(1));
}

TEST(TextTables, BothLanguagesHoldTheSameKeys) {
    const TextTable en = table("en"), tr = table("tr");
    EXPECT_GT(en.entries().size(), 50u);
    for (const auto& [key, words] : en.entries()) EXPECT_TRUE(tr.has(key)) << "tr lacks " << key;
    for (const auto& [key, words] : tr.entries()) EXPECT_TRUE(en.has(key)) << "en lacks " << key;
    // A slot one language fills and the other leaves out loses a number on screen.
    for (const auto& [key, words] : en.entries()) {
        if (!tr.has(key)) continue;
        const std::string& other = *tr.find(key);
        EXPECT_EQ(slotsOf(words), slotsOf(other))
            << key << ": \"" << words << "\" and \"" << other << "\"";
    }
}

TEST(TextTables, EveryKeyTheScenesAndTheCodeNameIsInBoth) {
    const TextTable tables[] = {table("en"), table("tr")};
    const std::vector<KeyUse> uses = sceneKeys();
    EXPECT_GT(uses.size(), 50u) << "the scenes' keys were not found";
    for (const TextTable& t : tables) {
        for (const KeyUse& u : uses)
            EXPECT_TRUE(t.has(u.key)) << u.where << ": \"" << u.key << "\" not in " << t.language();
        for (const char* key : progress::text::kCodeTextKeys)
            EXPECT_TRUE(t.has(key)) << "code: \"" << key << "\" not in " << t.language();
    }
}

// Words in a scene file without a key would read English in every language. (Numbers,
// signs and the lives' "X2" need none.) The scene files of the tests are left out.
TEST(TextTables, EveryWordOfTheScenesHasAKey) {
    int texts = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(TF_DATA_DIR) / "scenes")) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() != ".json" || name.rfind("test_", 0) == 0) continue;
        std::ifstream in(e.path());
        const json doc = json::parse(in, nullptr, false);
        std::vector<const json*> open{&doc};
        while (!open.empty()) {
            const json& j = *open.back();
            open.pop_back();
            if (j.is_object()) {
                if (const auto t = j.find("text"); t != j.end() && t->is_object()) {
                    ++texts;
                    const std::string words = t->value("text", "");
                    EXPECT_TRUE(t->contains("key") || !hasWord(words))
                        << name << ": \"" << words << "\" has no key";
                }
                for (const auto& [k, v] : j.items()) open.push_back(&v);
            } else if (j.is_array()) {
                for (const auto& v : j) open.push_back(&v);
            }
        }
    }
    EXPECT_GT(texts, 50);
}

// With English chosen every screen reads as it did before the tables: the words in the
// scene files are the English table's (a text with slots matches with any value there).
TEST(TextTables, EnglishIsWhatTheSceneFilesWrite) {
    const TextTable en = table("en");
    for (const KeyUse& u : sceneKeys()) {
        const std::string* words = en.find(u.key);
        if (!words) continue;  // the test above reports it
        EXPECT_TRUE(fillsSlots(u.words, *words))
            << u.where << ": the file writes \"" << u.words << "\", English \"" << *words << "\"";
    }
}

}  // namespace
}  // namespace tf
