// Three Forms: the desktop game, the headless runner and the scene check share this
// entry point. README.md lists the options; docs/headless.md describes the headless run.

#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/desktop.h"
#include "app/file_checks.h"
#include "app/headless_runner.h"
#include "app/input_script.h"
#include "app/monkey.h"
#include "app/options.h"
#include "app/output_guard.h"
#include "app/run_files.h"
#include "app/shown_text.h"
#include "app/stand_in_ads.h"
#include "app/system_locale.h"
#include "app/system_network.h"
#include "app/user_folder.h"
#include "app/web_page.h"
#include "game/components.h"
#include "host/ad_service.h"
#include "host/clock.h"
#include "host/game.h"
#include "host/network.h"
#include "host/registry.h"
#include "host/scene_check.h"
#include "host/scene_loader.h"
#include "host/sqlite_store.h"
#include "progress/Settings.h"
#include "progress/language_choice.h"

namespace {

// The store named by --save, else the player's save file; what happened on the way
// (a file moved aside, a fallback to memory) is in `messages()`.
std::unique_ptr<tf::SqliteStore> openStore(const tf::Options& o, std::vector<std::string>& notes) {
    std::string file = o.save;
    if (file.empty() && o.monkey) file = ":memory:";  // a soak never touches the player's save
    if (file.empty()) {
        file = tf::defaultSaveFile();
        if (file.empty()) {
            const std::string folder = tf::userDataFolder();
            notes.push_back("store: " +
                            (folder.empty() ? std::string("this system has no per-user data folder")
                                            : "cannot create the folder " + folder) +
                            "; progress is kept in memory only this run");
            file = ":memory:";
        }
    }
    auto store = tf::SqliteStore::open(file);
    for (const std::string& m : store->messages()) notes.push_back(m);
    return store;
}

std::unique_ptr<tf::Clock> makeClock(const tf::Options& o) {
    if (o.now) return std::make_unique<tf::FakeClock>(*o.now);
    // Headless runs are faster than real time; a clock that moves with the run (and
    // that `clock +S` can jump) keeps the life timers in step with the game.
    if (o.headless) return std::make_unique<tf::FakeClock>(tf::SystemClock().nowUtc());
    return std::make_unique<tf::SystemClock>();
}

std::unique_ptr<tf::Network> makeNetwork(const tf::Options& o) {
    if (o.network) return std::make_unique<tf::FixedNetwork>(*o.network);
    if (o.headless) return std::make_unique<tf::FixedNetwork>(true);
    return std::make_unique<tf::SystemNetwork>();
}

}  // namespace

int main(int argc, char** argv) {
    tf::registerGameComponents(tf::ComponentRegistry::instance());
    tf::Options o;
    if (const int status = tf::parseOptions(argc, argv, o, std::cout, std::cerr); status >= 0)
        return status;
#ifdef TF_PAGE_DATA_DIR
    // The browser page preloads scenes/ and assets/ there (threeforms.data).
    if (o.dataDir.empty()) o.dataDir = TF_PAGE_DATA_DIR;
#endif
    const std::string dataDir = tf::resolveDataDir(o);

    if (o.check) return tf::checkScenes(dataDir, std::cerr) > 0 ? 1 : 0;

    // A bad input script stops the run before anything happens.
    tf::InputScript script;
    if (!o.input.empty()) {
        std::string error;
        if (!tf::loadInputScript(o.input, script, error) || !tf::validateScript(script, error)) {
            std::cerr << error << "\n";
            return tf::kUsageError;
        }
    }
    // A kept run (--export-run) starts its scene as it was played: its seed, its physics
    // layer rules and (in a store in memory) its settings.
    const std::optional<tf::RunHeader> run =
        o.input.empty() ? std::nullopt : tf::runHeaderOf(o.input);

    // Nothing of this run may land on a save or on the game data.
    tf::OutputGuard guard;
    if (std::string error; !tf::checkRunFiles(o, script, dataDir, guard, error)) {
        std::cerr << error << "\n";
        return tf::kUsageError;
    }

    std::vector<std::string> notes;
    auto store = openStore(o, notes);
    tf::SqliteStore* storeInUse = store.get();

    tf::Services services;
    services.store = std::move(store);
    services.clock = makeClock(o);
    services.network = makeNetwork(o);
    services.factory = std::make_unique<tf::SceneLoader>(dataDir);
    // Every front end takes the animation controllers from the data folder in use.
    services.dataDir = dataDir;
    services.seed = o.seed       ? *o.seed
                    : run        ? run->seed
                    : o.headless ? 5489u
                                 : std::random_device{}();
    services.reseedEachScene = o.seed.has_value() || o.headless;

    // --- advertising -------------------------------------------------------------------
    // The desktop game shows the stand-in video; headless runs, and --ads anywhere, use
    // the scripted service (every advert ends as --ads says, "finished" by default). The
    // game identifier is a setting (TF_ADS_GAME_ID, else "adsGameId" in settings.json of
    // the per-user data folder; headless runs leave that folder alone and read only the
    // environment) and is never logged. Both services outlive the game.
    std::string adsWarning;
    const std::string userFolder = o.headless ? std::string() : tf::userDataFolder();
    tf::AdSettings adSettings =
        tf::loadAdSettings(userFolder.empty() ? "" : userFolder + "settings.json", &adsWarning);
    if (!adsWarning.empty()) notes.push_back("ads: " + adsWarning);
    std::unique_ptr<tf::StandInAds> standInAds;
    std::unique_ptr<tf::ScriptedAdService> scriptedAds;
    if (!o.headless && o.ads.empty()) {
        standInAds = std::make_unique<tf::StandInAds>(std::move(adSettings));
        services.ads = standInAds.get();
    } else {
        tf::AdScript adScript = tf::AdScript::Finished;
        if (!o.ads.empty()) tf::adScriptFromName(o.ads, adScript);  // checked by the options
        scriptedAds = std::make_unique<tf::ScriptedAdService>(adScript, std::move(adSettings));
        services.ads = scriptedAds.get();
    }
    // ----------------------------------------------------------------------------------

    tf::Game game(std::move(services));
    // Physics and fixed-step calls both take their step from here.
    if (o.fixedStep) game.time().fixedStep = static_cast<float>(*o.fixedStep);
    game.log().setEcho(true);
    for (const std::string& n : notes) game.log().write(n);
    storeInUse->setReporter([&game](const std::string& line) { game.log().write(line); });
    if (run) {
        tf::applyRunSettings(*run, game.store(), o.save == ":memory:", game.log());
        for (const auto& [a, b] : run->layersOff) game.layers().set(a, b, false);
    }
#ifdef __EMSCRIPTEN__
    // The page copies the save folder to the browser's storage after every change.
    storeInUse->setOnCommit(tf::web::saveChanged);
#endif

    std::string error;
    if (!game.manifest().loadFromData(dataDir, error)) {
        std::cerr << "threeforms: " << error << " (the data folder is " << dataDir
                  << "; see --data)\n";
        return 1;
    }
    if (!o.exportLevel.empty())
        return tf::exportRun(game.store(), game.manifest(), o.exportLevel, o.exportFile, guard,
                             std::cout, std::cerr);
    if (!o.importFile.empty())
        return tf::importRun(game.store(), dataDir, game.manifest(), o.importFile, std::cout,
                             std::cerr);

    // The language: --language for this run, else the player's stored choice, else (the
    // first start of the game in a window) the system's preferred languages, then stored.
    // Headless runs never ask the system, so they read the same wherever they run.
    {
        tf::progress::Settings settings(game.store(), game.log(), "settings");
        std::string language = o.language;
        if (language.empty()) {
            const std::string stored = settings.language();
            language = tf::progress::chooseLanguage(
                stored, o.headless ? std::vector<std::string>{} : tf::systemLanguages());
            if (stored.empty() && !o.headless) settings.setLanguage(language);
        }
        game.setLanguage(language);
    }

    const std::string first = o.scene.empty() ? "AnaMenu" : o.scene;
    const tf::SceneEntry* entry = game.manifest().byIndexOrName(first);
    if (!entry) {
        std::cerr << "threeforms: --scene: the scene row has no scene " << tf::inQuotes(first)
                  << "\n";
        return tf::kUsageError;
    }
    if (!game.loadNow(*entry, error)) {
        std::cerr << "threeforms: " << entry->file << ": " << error << "\n";
        return 1;
    }

    if (o.monkey) {
        tf::MonkeyRun run;
        run.seed = *o.monkey;
        if (o.seconds > 0) run.secondsPerScene = o.seconds;
        run.fps = o.fps;
        return tf::runMonkey(game, run, std::cerr);
    }
    if (o.headless && o.screenshot.empty()) {
        tf::HeadlessRun run;
        run.seconds = o.seconds;
        run.fps = o.fps;
        run.dumpFile = o.dump;
        run.guard = &guard;
        run.dataDir = dataDir;
        return tf::runHeadless(game, script, run, std::cerr);
    }

    tf::DesktopOptions desktop;
    desktop.width = o.width;
    desktop.height = o.height;
    desktop.fullscreen = o.fullscreen;
    desktop.screenshotFile = o.screenshot;
    desktop.screenshotAt = static_cast<float>(o.at);
    desktop.offscreen = o.headless;
    desktop.dataDir = dataDir;
    if (standInAds) desktop.overlays.push_back(standInAds.get());
    return tf::runDesktop(game, desktop);
}
