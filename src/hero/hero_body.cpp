/*
 * Lists the hero's body and animator, and keeps one flag per ground, copied from components looked
 * up by name. The name tables, the flags and the lookups share one index, so entry i means the
 * same ground in each. any answers from the copied flags, so its result is only as recent as the
 * last copy.
 */
#include "hero/hero_body.h"

#include "hero/gravitycontrol.h"

namespace tf {

namespace {
constexpr const char* kGroundNames[HeroGrounds::kMaxGrounds] = {"yer",  "yer2",  "yer3",  "yer4",
                                                                "yer5", "yer6",  "yer7",  "yer8",
                                                                "yer9", "yer10", "yer11", "yer12"};
constexpr const char* kGroundFields[HeroGrounds::kMaxGrounds] = {
    "gravityetkin",  "gravityetkin2",  "gravityetkin3",  "gravityetkin4",
    "gravityetkin5", "gravityetkin6",  "gravityetkin7",  "gravityetkin8",
    "gravityetkin9", "gravityetkin10", "gravityetkin11", "gravityetkin12"};
}  // namespace

// A count above the table size is cut, so 15 gives 12; this keeps the later loops inside the
// tables and the flag array.
HeroGrounds::HeroGrounds(int count) : count_(count < kMaxGrounds ? count : kMaxGrounds) {
    for (int i = 0; i < count_; ++i) grounds_.emplace_back(kGroundNames[i]);
}

void HeroBody::describe(Fields& f) {
    f("fizik", fizik, FieldUse::State);
    f("playerAnimController", playerAnimController, FieldUse::State);
}

void HeroGrounds::describe(Fields& f) {
    for (int i = 0; i < count_; ++i) f(kGroundFields[i], gravityetkin[i], FieldUse::State);
}

void HeroGrounds::looksUp(Fields& f) const {
    for (int i = 0; i < count_; ++i) f.looksUp(kGroundNames[i]);
}

void HeroGrounds::copy(const Scene& scene) {
    for (int i = 0; i < count_; ++i)
        gravityetkin[i] = grounds_[static_cast<std::size_t>(i)].in(scene)->thereisgravity;
}

bool HeroGrounds::any() const {
    for (int i = 0; i < count_; ++i)
        if (gravityetkin[i]) return true;
    return false;
}

}  // namespace tf
