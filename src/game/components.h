#pragma once
/// The game's component types, for scene files.

namespace tf {

class ComponentRegistry;

/// Registers every game component in `r`. Whoever starts the game (main, the test and
/// benchmark programs, the fuzz targets) calls it once before loading a scene; calling it
/// again changes nothing.
void registerGameComponents(ComponentRegistry& r);

}  // namespace tf
