// Fitting texts into boxes, measured by a made-up font whose every letter is half the size
// wide and whose lines are the size tall, a fifth of it apart.
#include "app/text_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tf {
namespace {

// Checks layoutText against a font simple enough to work out by hand. halfWidthFont supplies the
// widths and line heights, and the tests use letters again to work out the expected widths
// themselves, so a change to that count moves both sides. Two tables pin exact results, while the
// last two tests check rules: the chosen size is the largest that fits, and no layout leaves its
// box.
int letters(const std::string& s) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "cc dd…" is eight
    // bytes but six letters.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

TextMeasure halfWidthFont(int* calls = nullptr) {
    TextMeasure m;
    m.width = [calls](const std::string& line, int size) {
        if (calls) ++*calls;
        // Multiplying before halving matters for odd sizes: 11 letters at 19 are 104 wide, too
        // much for a box of 100, while halving 19 first would give 99 and let "Unbreakable" stay
        // at 19.
        return letters(line) * size / 2;
    };
    m.lines = [](int size) { return LineMetrics{size, size + size / 5}; };
    return m;
}

TEST(TextLayout, WrapsThenShrinksThenCuts) {
    struct Case {
        const char* what;
        const char* text;
        int size, boxW, boxH;
        int wantSize;
        std::vector<std::string> wantLines;
        bool wantCut;
    };
    const Case cases[] = {
        {"fits as asked", "one two", 20, 100, 30, 20, {"one two"}, false},
        {"wraps at the width", "one two three", 20, 80, 100, 20, {"one two", "three"}, false},
        {"too tall wrapped: smaller on one line",
         "aaaa bbbb cccc",
         20,
         100,
         24,
         14,
         {"aaaa bbbb cccc"},
         false},
        {"one word too wide: smaller", "Unbreakable", 20, 100, 100, 18, {"Unbreakable"}, false},
        {"a word too wide even at the smallest size is broken",
         "abcdefghijklmnopqrst",
         20,
         60,
         100,
         10,
         {"abcdefghijkl", "mnopqrst"},
         true},
        {"lines below the box are left out, the last ending in …",
         "aa bb cc dd ee ff",
         20,
         30,
         25,
         10,
         {"aa bb", "cc dd\xE2\x80\xA6"},
         true},
        {"paragraphs and blank lines", "one\n\ntwo", 20, 200, 200, 20, {"one", "", "two"}, false},
        {"runs of spaces are one", "  one   two ", 20, 200, 200, 20, {"one two"}, false},
        {"an empty text", "", 20, 100, 100, 0, {}, false},
        {"an empty box", "one", 20, 0, 100, 0, {}, false},
        {"a box shorter than one line at the smallest size", "one", 20, 100, 5, 10, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextLayout l = layoutText(c.text, c.size, c.boxW, c.boxH, halfWidthFont());
        EXPECT_EQ(l.pixelSize, c.wantSize);
        EXPECT_EQ(l.lines, c.wantLines);
        EXPECT_EQ(l.cut, c.wantCut);
        // Stops the test here on a mismatch, since the loop below indexes widths by line.
        ASSERT_EQ(l.widths.size(), l.lines.size());
        for (std::size_t i = 0; i < l.lines.size(); ++i)
            EXPECT_EQ(l.widths[i], letters(l.lines[i]) * l.pixelSize / 2) << l.lines[i];
        if (!l.lines.empty()) {
            const int skip = l.pixelSize + l.pixelSize / 5;
            EXPECT_EQ(l.height, static_cast<int>(l.lines.size() - 1) * skip + l.pixelSize);
        } else {
            EXPECT_EQ(l.height, 0);
        }
    }
}

TEST(TextLayout, SmallestSizeIsHalfButStaysReadable) {
    struct Case {
        int asked, smallest;
    };
    // Half of 14 is 7, yet 10 is expected, and an asked size of 10 or less is its own smallest.
    for (const Case c :
         {Case{30, 15}, Case{96, 48}, Case{14, 10}, Case{10, 10}, Case{8, 8}, Case{1, 1}})
        EXPECT_EQ(smallestTextSize(c.asked), c.smallest) << c.asked;
}

TEST(TextLayout, TheLargestSizeThatFitsIsChosen) {
    // Every size between the smallest and the asked one: the answer fits, one larger does not.
    const TextMeasure m = halfWidthFont();
    const std::string text = "Fairy: Follow me and gather the stars on the way!";
    for (int boxW : {120, 300, 600, 900})
        for (int boxH : {30, 60, 90}) {
            const TextLayout l = layoutText(text, 40, boxW, boxH, m);
            // A cut text fitted at no size, and one at 40 has no larger size to try: at 900 x 90
            // it takes two lines, 88 tall.
            if (l.cut || l.pixelSize == 40) continue;
            // Had one size larger fitted, asking for it would return it unchanged, so any other
            // answer proves that it does not fit.
            const TextLayout larger = layoutText(text, l.pixelSize + 1, boxW, boxH, m);
            EXPECT_NE(larger.pixelSize, l.pixelSize + 1) << boxW << " x " << boxH;
        }
}

TEST(TextLayout, NothingEverLeavesTheBox) {
    // Made-up texts of words of every length, some with two-byte letters, in boxes of
    // every shape: each line fits the width, all of them the height, and no line starts
    // inside a letter.
    std::mt19937 rng(7);
    // The fixed seed gives the same 400 rounds on each run, so a failure can be repeated.
    const TextMeasure m = halfWidthFont();
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int words = 1 + static_cast<int>(rng() % 12);
        for (int w = 0; w < words; ++w) {
            if (w) text += rng() % 9 == 0 ? "\n" : " ";
            const int len = 1 + static_cast<int>(rng() % 14);
            for (int i = 0; i < len; ++i) text += rng() % 5 == 0 ? "\xC3\xA9" : "x";
        }
        const int size = 4 + static_cast<int>(rng() % 60);
        const int boxW = 1 + static_cast<int>(rng() % 400),
                  boxH = 1 + static_cast<int>(rng() % 200);
        const TextLayout l = layoutText(text, size, boxW, boxH, m);
        SCOPED_TRACE(text + " at " + std::to_string(size) + " in " + std::to_string(boxW) + " x " +
                     std::to_string(boxH));
        EXPECT_LE(l.height, boxH);
        EXPECT_LE(l.width, boxW);
        for (const std::string& line : l.lines) {
            // Measured from the letters again, so a wrong width reported by the layout cannot hide
            // a line that is too long.
            EXPECT_LE(letters(line) * l.pixelSize / 2, boxW) << line;
            if (!line.empty()) {
                EXPECT_NE(static_cast<unsigned char>(line[0]) & 0xC0, 0x80);
            }
        }
        EXPECT_GE(l.pixelSize, l.lines.empty() ? 0 : smallestTextSize(size));
    }
}

}  // namespace
}  // namespace tf
