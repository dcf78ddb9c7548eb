/*
 * Answers through a settings model built for this one call.
 */
#include "progress/calm_motion.h"

#include "progress/Settings.h"

namespace tf::progress {

bool reduceMotion(Store& store, Log& log, const std::string& where) {
    return Settings(store, log, where).reduceMotion();
}

}  // namespace tf::progress
