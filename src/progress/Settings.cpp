/*
 * Reads and writes the player's settings in the store and falls back to a usable value when a
 * stored one is not. Number settings go through one shared check, which returns a reason in words
 * or nothing; the readers log that reason and use the fallback. The free function logs on every
 * call, while a Settings object remembers what it has reported and logs each message once.
 */
#include "progress/Settings.h"

#include <algorithm>
#include <utility>

#include "host/log.h"
#include "host/store.h"
#include "host/text_table.h"
#include "progress/level_progress.h"
#include "progress/store_keys.h"

namespace tf::progress {

namespace {

/// Why the stored value of `s` cannot be used, or "" when it can (or is absent).
std::string unusable(const Store& store, const IntSetting& s, int& out) {
    if (!store.hasKey(s.key)) return {};
    const std::string text = store.getText(s.key);
    // A key that holds text is refused before it is read as a number.
    if (!text.empty())
        return "\"" + std::string(s.key) + "\" holds the text \"" + text + "\", not a number";
    const int v = store.getInt(s.key);
    if (v < s.lo || v > s.hi) {
        return "\"" + std::string(s.key) + "\" = " + std::to_string(v) + " is outside " +
               std::to_string(s.lo) + ".." + std::to_string(s.hi);
    }
    // Written only for a usable value, so the fallback the caller put there stands in the other
    // cases.
    out = v;
    return {};
}

}  // namespace

int readSetting(const Store& store, Log& log, const std::string& where, const IntSetting& setting) {
    int v = setting.fallback;
    const std::string why = unusable(store, setting, v);
    if (!why.empty())
        log.write(where + ": " + why + "; " + std::to_string(setting.fallback) + " is used");
    return v;
}

Settings::Settings(Store& store, Log& log, std::string where)
    : store_(&store), log_(&log), where_(std::move(where)) {}

int Settings::read(const IntSetting& setting) const {
    int v = setting.fallback;
    const std::string why = unusable(*store_, setting, v);
    // The message is the key and includes the bad value, so a different bad value is logged again.
    if (!why.empty() && reported_.insert(why).second)
        log_->write(where_ + ": " + why + "; " + std::to_string(setting.fallback) + " is used");
    return v;
}

void Settings::write(const IntSetting& setting, int value) {
    // Clamped to the range the reader accepts, so a written value is not refused later: with 0..3,
    // a 5 is stored as 3.
    store_->setInt(setting.key, std::clamp(value, setting.lo, setting.hi));
}

std::string Settings::language() const {
    if (!store_->hasKey(kLanguage)) return {};
    const std::string code = store_->getText(kLanguage);
    if (knownLanguage(code)) return code;
    const std::string why = "\"" + std::string(kLanguage) + "\" holds \"" + code +
                            "\", which is no language of the game";
    if (reported_.insert(why).second) log_->write(where_ + ": " + why + "; it is chosen again");
    return {};
}

void Settings::setLanguage(const std::string& code) {
    if (!knownLanguage(code)) {
        log_->write(where_ + ": no texts for the language \"" + code + "\"; not stored");
        return;
    }
    store_->setText(kLanguage, code);
}

TouchLayout Settings::touchLayout() const {
    return readTouchLayout(*store_, *log_, where_);
}

bool Settings::musicOn() const {
    // Only exactly 1 is on; any other number counts as off and is not logged.
    return store_->getInt(kMusicOn) == 1;
}

bool Settings::soundOn() const {
    return progress::soundOn(*store_);
}

}  // namespace tf::progress
