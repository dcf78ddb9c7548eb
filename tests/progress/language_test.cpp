// The player's language: chosen at the first start from the system's languages, stored,
// and switched on the menu's settings panel at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/widgets.h"
#include "progress/Settings.h"
#include "progress/language_choice.h"
#include "progress/store_keys.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::Fixture;

// One row of the table below: the stored code, the system's languages in order of preference, and
// the code that must come out.
struct ChoiceCase {
    const char* stored;
    std::vector<std::string> preferred;
    const char* chosen;
};

// Each row runs chooseLanguage on plain values, with no scene or store. A preferred entry counts
// by its language part, whatever its region, separator or case: "tr-TR", "tr_TR" and "TR-tr" all
// give "tr", while "trk" does not. With no match the result is "en". An unusable stored code does
// not lead straight to English: "xx" with {"tr-TR"} still goes through the preferred list and
// gives "tr".
TEST(LanguageChoice, StoredChoiceElseTheFirstPreferredLanguageWeHave) {
    const ChoiceCase cases[] = {
        {"", {"tr-TR"}, "tr"},
        {"", {"tr"}, "tr"},
        {"", {"de", "tr"}, "tr"},  // German we do not have: the next one
        {"", {"de-DE", "fr", "tr_TR"}, "tr"},
        {"", {"en-GB"}, "en"},
        {"", {"en-US", "tr-TR"}, "en"},  // the first we have wins
        {"", {"TR-tr"}, "tr"},           // case does not matter
        {"", {"de", "fr"}, "en"},
        {"", {}, "en"},
        {"", {"trk"}, "en"},      // another language that starts alike
        {"en", {"tr-TR"}, "en"},  // the stored choice wins
        {"tr", {"en-GB"}, "tr"},
        {"tr", {}, "tr"},
        {"xx", {"tr-TR"}, "tr"},  // a stored code we have no texts for
    };
    // The rows have no names, so a failure prints both inputs to tell which one broke.
    for (const ChoiceCase& c : cases)
        EXPECT_EQ(progress::chooseLanguage(c.stored, c.preferred), c.chosen)
            << "stored \"" << c.stored << "\", " << ::testing::PrintToString(c.preferred);
}

TEST(LanguageSetting, IsAbsentUntilChosenAndRefusesCodesWithoutTexts) {
    Fixture f;
    progress::Settings s(f.store(), f.game().log(), "test");
    EXPECT_EQ(s.language(), "");
    s.setLanguage("tr");
    EXPECT_EQ(f.store().getText(progress::kLanguage), "tr");
    EXPECT_EQ(s.language(), "tr");
    s.setLanguage("de");
    EXPECT_EQ(f.store().getText(progress::kLanguage), "tr") << "no texts for it: not stored";
    EXPECT_TRUE(f.logged("no texts for the language \"de\""));
    // Written straight to the store, because setLanguage would refuse this code and leave "tr" in
    // place.
    f.store().setText(progress::kLanguage, "klingon");
    EXPECT_EQ(s.language(), "") << "an unusable stored value is chosen again";
    // The second read matters for the count below: a warning given on every read would make it 2.
    EXPECT_EQ(s.language(), "");
    int lines = 0;
    for (const std::string& l : f.logLines()) lines += l.find("klingon") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line per unusable value";
}

// Ends in a slash, so widget names are appended directly.
const std::string kPanel = "Menu/Panels/SettingsPanel/";

// The path must name an object with a text widget, since the result of text() is dereferenced
// unchecked.
std::string shown(Fixture& f, const std::string& path) {
    return f.obj(path).text()->text;
}

TEST(LanguageButton, SwitchesTheShownTextsAtOnceAndStoresTheChoice) {
    Fixture f;
    // Stored before the scene loads, so the volume label has a known number to show in both
    // languages.
    f.store().setInt(progress::kMusicVolume, 70);
    f.loadScene("AnaMenu");
    f.run(2);
    f.click("Menu/Panels/MainPanel/Settings");
    f.run(30);
    EXPECT_EQ(shown(f, kPanel + "Heading"), "Settings");
    EXPECT_EQ(shown(f, kPanel + "Language/Label"), "Language: English");
    EXPECT_EQ(shown(f, kPanel + "MusicVolume/Text"), "Music 70 %");

    f.click(kPanel + "Language");
    // One step has to be enough for every text checked below.
    f.run(1);
    EXPECT_EQ(f.game().language(), "tr");
    EXPECT_EQ(f.store().getText(progress::kLanguage), "tr");
    // Keyed widgets, and texts components write, hidden ones as well.
    EXPECT_EQ(shown(f, kPanel + "Heading"), "Ayarlar");
    EXPECT_EQ(shown(f, kPanel + "Language/Label"), "Dil: Türkçe");
    // The percent sign moves in front of the number, so the whole phrase has to come from the
    // language, not just the word "Music".
    EXPECT_EQ(shown(f, kPanel + "MusicVolume/Text"), "Müzik %70");
    EXPECT_EQ(shown(f, kPanel + "Back/Label"), "Geri");
    EXPECT_EQ(shown(f, "Menu/Panels/MainPanel/Play/Label"), "Oyna");
    // This test never opens the controls, comfort or assists page, yet their labels must have
    // changed too.
    EXPECT_EQ(shown(f, "Menu/ControlsPage/Tools/Mirror/Label"), "Solak: kapalı");
    EXPECT_EQ(shown(f, "Menu/ComfortPage/Tools/Motion/Label"), "Az hareket: kapalı");
    EXPECT_EQ(shown(f, "Menu/AssistsPage/Tools/QuickStarts/Label"), "Hızlı başlangıç");

    // With two languages the button toggles, so a second click must bring back the English texts,
    // the number 70 included.
    f.click(kPanel + "Language");
    f.run(1);
    EXPECT_EQ(f.game().language(), "en");
    EXPECT_EQ(f.store().getText(progress::kLanguage), "en");
    EXPECT_EQ(shown(f, kPanel + "Heading"), "Settings");
    EXPECT_EQ(shown(f, kPanel + "MusicVolume/Text"), "Music 70 %");
    EXPECT_EQ(shown(f, "Menu/ControlsPage/Tools/Mirror/Label"), "Left-handed: off");
}

TEST(LanguageChoice, ASceneLoadedInTurkishShowsTurkishFromItsFirstFrame) {
    Fixture f;
    // Set before the load, so the Turkish texts cannot come from a later switch. The rest depends
    // on it, hence the ASSERT.
    ASSERT_TRUE(f.game().setLanguage("tr"));
    f.loadScene("2");
    f.run(1);
    EXPECT_EQ(shown(f, "Speech/Bubble1/Words"), "Peri: Merhaba büyücü! Ben bu ormanın perisiyim.");
    EXPECT_EQ(shown(f, "Canvas/Buttons/Title"), "Duraklatıldı");
    // A refused code returns false, leaves the current language as it was and logs a line.
    EXPECT_FALSE(f.game().setLanguage("de"));
    EXPECT_EQ(f.game().language(), "tr");
    EXPECT_TRUE(f.logged("language: no texts for \"de\""));
}

TEST(KeyedText, ShowsTheTableElseItsOwnWordsAndAWidgetWithoutAKeyKeepsItsWords) {
    Fixture f;
    // "Start" differs from the table's "Play" on purpose: seeing "Play" proves the key was looked
    // up. "menu.nothing" is a key without an entry, so "Hello" must stay in both languages.
    f.load(R"({"objects": [
        {"name": "Keyed", "ui": {}, "text": {"key": "menu.play", "text": "Start"}},
        {"name": "Unknown", "ui": {}, "text": {"key": "menu.nothing", "text": "Hello"}},
        {"name": "Plain", "ui": {}, "text": {"text": "Just words"}}]})");
    EXPECT_EQ(shown(f, "Keyed"), "Play");
    EXPECT_EQ(shown(f, "Unknown"), "Hello");
    EXPECT_EQ(shown(f, "Plain"), "Just words");
    ASSERT_TRUE(f.game().setLanguage("tr"));
    // No step is run after setLanguage, so keyed widgets must change within the call itself.
    EXPECT_EQ(shown(f, "Keyed"), "Oyna");
    EXPECT_EQ(shown(f, "Unknown"), "Hello");
    EXPECT_EQ(shown(f, "Plain"), "Just words");
}

}  // namespace
}  // namespace tf
