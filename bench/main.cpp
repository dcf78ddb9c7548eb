// The benchmark program's entry: the game's components are registered once, as main()
// does for the game, before any benchmark loads a scene.
#include <benchmark/benchmark.h>

#include "game/components.h"
#include "host/registry.h"

int main(int argc, char** argv) {
    tf::registerGameComponents(tf::ComponentRegistry::instance());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
