/*
 * Acts once as a contact begins; objects with other tags are left alone.
 */
#include "hero/destroyfire.h"

#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(destroyfire);

void destroyfire::contactBegin(Object& other) {
    if (other.tag == "enemy") destroy(other);
}

}  // namespace tf
