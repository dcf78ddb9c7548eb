/*
 * Switches off two layer pairs in the game-wide collision table, once per start call.
 */
#include "story/soncollidercontroll.h"

#include "host/game.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(soncollidercontroll);

void soncollidercontroll::start() {
    game().layers().set(11, 2, false);
    game().layers().set(10, 2, false);
}

}  // namespace tf
