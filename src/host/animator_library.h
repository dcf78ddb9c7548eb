#pragma once
/// Where animators get their controllers: the controller data of a run, by name.

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace tf {

class AnimatorController;
class Log;

/// Controllers by name, read from assets/animators/NAME.json of a data folder on first use
/// and kept for the run. A missing or broken file (or a name that leads out of the data
/// folder) is logged once and the name stays empty (the animator then only records its
/// parameters).
class AnimatorLibrary {
public:
    AnimatorLibrary(std::string dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(&log) {}
    std::shared_ptr<const AnimatorController> get(const std::string& name);
    /// Puts a controller in place by hand (tests, tools).
    void add(const std::string& name, std::shared_ptr<const AnimatorController> c);
    /// Controllers not read yet come from this data folder from now on.
    void setDataFolder(std::string dataDir) { dataDir_ = std::move(dataDir); }
    const std::string& dataFolder() const { return dataDir_; }

private:
    std::string dataDir_;
    Log* log_;
    std::map<std::string, std::shared_ptr<const AnimatorController>> cache_;
};

}  // namespace tf
