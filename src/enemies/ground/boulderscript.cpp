/*
 * Switches off the layer 9 self-pair; each further boulder just sets it again.
 */
#include "enemies/ground/boulderscript.h"

#include "host/game.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(boulderscript);

void boulderscript::start() {
    game().layers().set(9, 9, false);
}

}  // namespace tf
