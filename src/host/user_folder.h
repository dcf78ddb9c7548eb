#pragma once
/// Where the game keeps the player's files: the per-user data folder of the platform
/// (on Linux ~/.local/share/ThreeForms/ThreeForms/, following XDG_DATA_HOME).

#include <string>

namespace tf {

/// The folder with a trailing slash, created when missing; empty when the platform
/// has none (no home folder).
std::string userDataFolder();

/// The save file in that folder, or empty when there is no folder.
std::string defaultSaveFile();

}  // namespace tf
