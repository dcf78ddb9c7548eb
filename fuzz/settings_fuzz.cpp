// libFuzzer target: any bytes as the player's settings.json (the advert game id). A broken
// file is one warning line and leaves the id unset.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_data_dir.h"
#include "host/ad_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ::unsetenv(tf::kGameIdEnvironment);
    fuzz::write("settings.json", reinterpret_cast<const char*>(data), size);
    std::string warning;
    const tf::AdSettings s =
        tf::loadAdSettings((fuzz::dataDir() / "settings.json").string(), &warning);
    if (warning.find('\n') != std::string::npos) __builtin_trap();
    if (!warning.empty() && s.gameId != tf::AdSettings{}.gameId) __builtin_trap();
    return 0;
}
