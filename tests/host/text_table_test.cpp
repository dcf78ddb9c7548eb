// The text tables: several files of one language merged into one table, each broken
// part one error line that loses nothing else, and slots filled by name.
#include "host/text_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/file_tree.h"
#include "support/scratch.h"

namespace tf {
namespace {

using testing::FileStep;

struct TableCase {
    const char* name;
    std::vector<FileStep> files;                             ///< under assets/text/
    // The complete content: the test also compares the number of entries, so an extra key in the
    // table is a failure too.
    std::vector<std::pair<const char*, const char*>> texts;  ///< what the "xx" table holds
    std::vector<const char*> errors;  ///< a part of each error line, in order
};

// In the first case "_about" appears in neither the texts nor the errors, so a note must be
// skipped without a word. In the second, a.json counts as the first file: "Play" stays, "Go" is
// dropped, and the error line stands under b.json, while b.json's other key still gets in.
const TableCase kTableCases[] = {
    {"two files are merged",
     {{FileStep::Text, "xx/a.json", R"({"menu.play": "Play"})"},
      {FileStep::Text, "xx/b.json", R"({"menu.back": "Back", "_about": "a note"})"}},
     {{"menu.play", "Play"}, {"menu.back", "Back"}},
     {}},
    {"a key in two files is one line naming both, and the first file's text stays",
     {{FileStep::Text, "xx/a.json", R"({"menu.play": "Play", "menu.ok": "OK"})"},
      {FileStep::Text, "xx/b.json", R"({"menu.play": "Go", "menu.back": "Back"})"}},
     {{"menu.play", "Play"}, {"menu.ok", "OK"}, {"menu.back", "Back"}},
     {"assets/text/xx/b.json: menu.play: also in assets/text/xx/a.json"}},
    {"a text that is no text is one line, its neighbours stay",
     {{FileStep::Text, "xx/a.json", R"({"menu.play": 3, "menu.ok": "OK"})"}},
     {{"menu.ok", "OK"}},
     {"assets/text/xx/a.json: menu.play: expected a text, got a number"}},
    {"a broken file is one line, the other files stay",
     {{FileStep::Text, "xx/a.json", R"({"menu.play": )"},
      {FileStep::Text, "xx/b.json", R"({"menu.ok": "OK"})"}},
     {{"menu.ok", "OK"}},
     {"assets/text/xx/a.json"}},
    {"a file that is no object is one line",
     {{FileStep::Text, "xx/a.json", R"(["Play"])"}},
     {},
     {"assets/text/xx/a.json: expected an object of key → text, got an array"}},
    {"files that are no JSON are not read",
     {{FileStep::Text, "xx/notes.txt", "Play"}, {FileStep::Text, "xx/a.json", R"({"k": "v"})"}},
     {{"k", "v"}},
     {}},
    {"a language without a folder is one line",
     {{FileStep::Text, "yy/a.json", "{}"}},
     {},
     {"assets/text/xx: no such folder"}},
};

void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

class TextTableLoad : public ::testing::TestWithParam<TableCase> {};

TEST_P(TextTableLoad, MergesAndReportsEachProblemOnce) {
    const TableCase& c = GetParam();
    testing::ScratchFolder root("tf-texts");
    // The parameter is const and shared, so the steps are copied before their paths get the folder
    // prefix: "xx/a.json" becomes "assets/text/xx/a.json".
    std::vector<FileStep> steps = c.files;
    for (FileStep& s : steps) s.path = "assets/text/" + s.path;
    testing::makeFiles(root.path(), steps);

    std::vector<std::string> errors;
    // The language asked for is "xx" in each case, which is why the case that only creates "yy"
    // ends in a missing folder.
    const TextTable t = TextTable::load(root.path().string(), "xx", errors);
    // The counts have to match before the loop uses one index for both lists.
    ASSERT_EQ(errors.size(), c.errors.size()) << ::testing::PrintToString(errors);
    // A part of the line is enough, so the case with broken JSON can name just the file and leave
    // the parser's own wording open.
    for (std::size_t i = 0; i < errors.size(); ++i)
        EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i];
    EXPECT_EQ(t.entries().size(), c.texts.size());
    for (const auto& [key, words] : c.texts) {
        // find() gives a pointer that the next line follows, so a missing key has to stop the test
        // first.
        ASSERT_TRUE(t.has(key)) << key;
        EXPECT_EQ(*t.find(key), words);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextTableLoad, ::testing::ValuesIn(kTableCases),
                         [](const ::testing::TestParamInfo<TableCase>& i) {
                             return "case" + std::to_string(i.index);
                         });

struct SlotCase {
    const char* text;
    std::vector<TextSlot> slots;
    const char* filled;
};

TEST(TextSlots, AreFilledByName) {
    // The third case lists its slots in another order than the text uses them, so matching goes by
    // name and not by place. A brace without a matching slot stays as written. In the last case
    // the value is itself "{n}" and stays so, which means that filled-in text is not searched for
    // slots again.
    const SlotCase cases[] = {
        {"Music {percent} %", {{"percent", "70"}}, "Music 70 %"},
        {"Müzik %{percent}", {{"percent", "70"}}, "Müzik %70"},
        {"{control}: {percent} %", {{"percent", "50"}, {"control", "Jump"}}, "Jump: 50 %"},
        {"{n} {n}", {{"n", "2"}}, "2 2"},
        {"no slots", {{"n", "2"}}, "no slots"},
        {"{unknown} stays", {{"n", "2"}}, "{unknown} stays"},
        {"an open { brace", {{"n", "2"}}, "an open { brace"},
        {"a value {n} with braces", {{"n", "{n}"}}, "a value {n} with braces"},
    };
    for (const SlotCase& c : cases) EXPECT_EQ(fillSlots(c.text, c.slots), c.filled) << c.text;
}

TEST(TextTableFormat, AKeyTheTableLacksShowsAsTheKey) {
    TextTable t;
    t.set("volume.music", "Music {percent} %");
    EXPECT_EQ(t.format("volume.music", {{"percent", "30"}}), "Music 30 %");
    // The key comes back unchanged and the slots are ignored, so a missing text shows on screen as
    // the key to add.
    EXPECT_EQ(t.format("volume.nothing", {{"percent", "30"}}), "volume.nothing");
}

}  // namespace
}  // namespace tf
