/*
 * Registers one follower class under two names, measures its offset at start and restores it every
 * frame.
 */
#include "enemies/ground/follow_offset.h"

#include <memory>

#include "host/registry.h"

namespace tf {

namespace {
constexpr const char* kNames[] = {"canyericontrol", "alanfollow"};

}  // namespace

void registerOffsetFollowers(ComponentRegistry& r) {
    // The lambda keeps only the pointer, which stays valid because the names are string literals.
    for (const char* name : kNames)
        r.add(name, [name] { return std::make_unique<OffsetFollower>(name); });
}

void OffsetFollower::describe(Fields& f) {
    f("takipedilen", takipedilen, FieldUse::Required);
    f("vector", vector, FieldUse::State);
}

void OffsetFollower::start() {
    // Followed at x 10, own at 8: vector is 2. When the followed object reaches 13, frame puts
    // this one at 11.
    vector = takipedilen->position() - object().position();
}

void OffsetFollower::frame() {
    if (!takipedilen) return;
    object().setPosition(takipedilen->position() - vector);
}

}  // namespace tf
