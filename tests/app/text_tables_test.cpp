// The game's text tables against everything that names their keys: both languages hold
// the same keys, every key a scene file, a template or the code names is in both, and
// English reads exactly as the scene files write their words beside the keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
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

TEST(TextTables, BothLanguagesHoldTheSameKeys) {
    const TextTable en = table("en"), tr = table("tr");
    EXPECT_GT(en.entries().size(), 50u);
    for (const auto& [key, words] : en.entries()) EXPECT_TRUE(tr.has(key)) << "tr lacks " << key;
    for (const auto& [key, words] : tr.entries()) EXPECT_TRUE(en.has(key)) << "en lacks " << key;
    // A slot one language fills and the other leaves out loses a number on screen.
    const std::regex slot(R"(\{[a-z]+\})");
    for (const auto& [key, words] : en.entries()) {
        if (!tr.has(key)) continue;
        std::multiset<std::string> a, b;
        for (std::sregex_iterator i(words.begin(), words.end(), slot), end; i != end; ++i)
            a.insert(i->str());
        const std::string& other = *tr.find(key);
        for (std::sregex_iterator i(other.begin(), other.end(), slot), end; i != end; ++i)
            b.insert(i->str());
        EXPECT_EQ(a, b) << key << ": \"" << words << "\" and \"" << other << "\"";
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
    const std::regex word("[A-Za-z]{2,}");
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
                    EXPECT_TRUE(t->contains("key") || !std::regex_search(words, word))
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
        const std::string pattern = std::regex_replace(
            std::regex_replace(*words, std::regex(R"([.^$|()\[\]*+?\\])"), "\\$&"),
            std::regex(R"(\{[a-z]+\})"), ".+");
        EXPECT_TRUE(std::regex_match(u.words, std::regex(pattern)))
            << u.where << ": the file writes \"" << u.words << "\", English \"" << *words << "\"";
    }
}

}  // namespace
}  // namespace tf
