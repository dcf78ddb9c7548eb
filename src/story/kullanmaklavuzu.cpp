/*
 * Sets the hint trigger on every entry, fetching the animator at that moment.
 */
#include "story/kullanmaklavuzu.h"

#include "host/animator.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(kullanmaklavuzu);

void kullanmaklavuzu::areaEnter(Object& other) {
    self().as<Animator>()->setTrigger("klavuzanim"_param);
}

}  // namespace tf
