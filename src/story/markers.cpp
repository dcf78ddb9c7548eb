#include "story/markers.h"

#include <memory>

#include "host/registry.h"

namespace tf {

namespace {
constexpr const char* kMarkerNames[] = {
    "alantakip",              // an enemy's zone
    "enemycontrollerscript",  // an enemy
    "cameraalancontrol",      // a camera area
    "camerascript",           // the camera
    "kod1",                   // some hero parts
    "mobilcontroll",          // the on-screen controls of a keyboard-driven scene
    "ziplaactivescript",      // a jump area of a keyboard-driven scene
    "baltascript",            // an axe in scenery
    "elscript",               // a hand in scenery
    "finalknightcontroll",    // the knight of a final scene
    "finalscenecontroll",     // the object that holds a final scene together
    "vurmabaltasiscript",     // a striking axe in scenery
    "wolflightingcontroll",   // the wolf's light object in scenery
};

}  // namespace

void registerMarkers(ComponentRegistry& r) {
    for (const char* name : kMarkerNames)
        r.add(name, [name] { return std::make_unique<Marker>(name); });
}

}  // namespace tf
