// The language a run starts in, through the real program: --language for the run, else
// the stored choice; a headless run never asks the system and stores nothing itself.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "host/sqlite_store.h"
#include "progress/store_keys.h"
#include "support/scratch.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

struct StartCase {
    const char* what;
    std::optional<std::string> stored;  ///< "settings.language" before the run
    const char* option;                 ///< --language, "" for none
    const char* play;                   ///< the menu's Play button afterwards
    std::optional<std::string> after;   ///< "settings.language" after the run
    const char* logged;                 ///< a part of a line on standard error, "" none
};

const StartCase kStartCases[] = {
    {"nothing stored: English, and nothing is stored", {}, "", "Play", {}, ""},
    {"--language tr for the run only", {}, "tr", "Oyna", {}, ""},
    {"the stored choice", std::string("tr"), "", "Oyna", std::string("tr"), ""},
    {"--language wins over the stored choice", std::string("tr"), "en", "Play", std::string("tr"),
     ""},
    {"a stored code without texts is one line", std::string("de"), "", "Play", std::string("de"),
     "\"settings.language\" holds \"de\", which is no language of the game"},
};

TEST(LanguageAtStart, OptionElseStoredChoiceElseEnglishHeadless) {
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.what);
        testing::ScratchFolder dir("tf-language");
        const std::string save = (dir.path() / "save.sqlite").string();
        {
            auto s = SqliteStore::open(save);
            if (c.stored) s->setText(progress::kLanguage, *c.stored);
        }
        const fs::path dump = dir.path() / "dump.json", err = dir.path() / "err.txt";
        std::string cmd = "'" TF_GAME_EXE "' --headless --scene AnaMenu --seconds 0.2 --save '" +
                          save + "' --dump '" + dump.string() + "'";
        if (*c.option) cmd += std::string(" --language ") + c.option;
        cmd += " >/dev/null 2>'" + err.string() + "'";
        const int raw = std::system(cmd.c_str());
        const std::string errors = testing::readWholeFile(err);
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << errors;
        std::ifstream in(dump);
        const nlohmann::json d = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(d.is_discarded());
        std::string play;
        for (const auto& o : d["objects"])
            if (o.value("path", "") == "Menu/Panels/MainPanel/Play/Label")
                play = o["text"]["text"].get<std::string>();
        EXPECT_EQ(play, c.play);
        auto s = SqliteStore::open(save);
        if (c.after) {
            EXPECT_EQ(s->getText(progress::kLanguage), *c.after);
        } else {
            EXPECT_FALSE(s->hasKey(progress::kLanguage));
        }
        if (*c.logged) {
            EXPECT_NE(errors.find(c.logged), std::string::npos) << errors;
        }
    }
}

}  // namespace
}  // namespace tf
