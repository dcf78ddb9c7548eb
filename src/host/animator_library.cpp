/*
 * Loads controllers on first request and keeps every outcome, failures included, in cache_. get
 * looks there before it touches the data folder, so a controller put in by add is returned without
 * any read.
 */
#include "host/animator_library.h"

#include <nlohmann/json.hpp>

#include "host/animator_controller.h"
#include "host/log.h"
#include "host/scene_json.h"

namespace tf {

std::shared_ptr<const AnimatorController> AnimatorLibrary::get(const std::string& name) {
    const auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    std::shared_ptr<AnimatorController> c;
    nlohmann::json doc;
    std::string error;
    if (readDataJson(dataDir_, "assets/animators", name + ".json", JsonFile::Other, doc, error) !=
        FileRead::Ok) {
        log_->write("animator: no controller \"" + name + "\" (" + error +
                    "); its parameters are only recorded");
    } else {
        c = AnimatorController::parse(doc, error);
        if (c)
            c->name = name;
        else
            log_->write("animator: assets/animators/" + name + ".json: " + error +
                        "; its parameters are only recorded");
    }
    // Null is stored too: the next request finds the entry and returns null without reading or
    // logging again.
    cache_[name] = c;
    return c;
}

void AnimatorLibrary::add(const std::string& name, std::shared_ptr<const AnimatorController> c) {
    cache_[name] = std::move(c);
}

}  // namespace tf
