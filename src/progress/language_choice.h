#pragma once
/// Which language the game shows at start-up. The player's stored choice wins; on the
/// first start (nothing stored) the system's preferred languages decide: the first of
/// them that the game has texts for, else English.

#include <string>
#include <vector>

namespace tf::progress {

/// `stored`: the stored choice ("" for none; Settings::language). `preferred`: the
/// system's languages, most wanted first, as locale names ("tr-TR", "de", "en_GB"; the
/// country and any script are not looked at). Gives a code of `kLanguages`.
std::string chooseLanguage(const std::string& stored, const std::vector<std::string>& preferred);

}  // namespace tf::progress
