/*
 * Zeroes both velocity components on contact, skipping objects without a body or with another tag.
 */
#include "hero/sukontrol.h"

#include "host/body.h"
#include "host/registry.h"

namespace tf {

TF_REGISTER_COMPONENT(sukontrol);

void sukontrol::contactStay(Object& other) {
    if (other.tag == "anakarakter" && other.body()) other.body()->setVelocity({0, 0});
}

}  // namespace tf
