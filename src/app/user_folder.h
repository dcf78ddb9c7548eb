#pragma once
/// Where the game keeps the player's files: the per-user data folder of the platform
/// (on Linux $XDG_DATA_HOME/ThreeForms/ThreeForms/, where an unset, empty or relative
/// XDG_DATA_HOME means ~/.local/share, as the XDG base directory rules say).

#include <string>

namespace tf {

/// The folder with a trailing slash, or empty when the platform has none (no home
/// folder). Only names it: nothing is created, so a run that keeps nothing (`--save
/// :memory:`) leaves no folder behind.
std::string userDataFolder();

/// The save file in that folder, with the folder created (0700) when missing; empty when
/// there is no folder or it cannot be made.
std::string defaultSaveFile();

}  // namespace tf
