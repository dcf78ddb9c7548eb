#include "host/ref.h"

#include <cassert>
#include <deque>
#include <unordered_map>

#include "host/object.h"

namespace tf {

namespace {
// Label texts for the whole process, kept for as long as it runs: a handle may outlive
// the component that labelled it and still name itself in an error line. They are few
// (field names, list places, the names looked up), and each is stored once.
struct LabelTexts {
    std::deque<std::string> texts{std::string()};
    std::unordered_map<std::string_view, std::uint32_t> ids{{std::string_view(), 0}};
};
LabelTexts& labelTexts() {
    static LabelTexts all;
    return all;
}
}  // namespace

std::uint32_t RefBase::internLabel(std::string_view text) {
    LabelTexts& all = labelTexts();
    if (const auto it = all.ids.find(text); it != all.ids.end()) return it->second;
    const auto id = static_cast<std::uint32_t>(all.texts.size());
    assert(id < kFoundByName);
    // A deque keeps its texts in place, so the views the map is keyed by stay valid.
    all.ids.emplace(all.texts.emplace_back(text), id);
    return id;
}

bool RefBase::unlabelled() const {
    return labelTexts().texts[label_ & ~kFoundByName].empty();
}

std::string RefBase::label() const {
    const std::string& text = labelTexts().texts[label_ & ~kFoundByName];
    if (!(label_ & kFoundByName)) return text;
    std::string s = "find(\"";
    s.append(text).append("\")");
    return s;
}

void RefBase::fail(const char* what) const {
    throw MissingReference((unlabelled() ? std::string("reference") : label()) + ": " + what);
}

RefBase::RefBase(const std::weak_ptr<Object>& o, const char* label) {
    reset(o);
    if (label) setLabel(label);
}

void RefBase::reset(const std::weak_ptr<Object>& o) {
    if (const auto live = o.lock())
        reset(*live);
    else
        reset();
}

std::shared_ptr<Object> RefBase::lock() const {
    Object* o = object();
    return o ? o->shared_from_this() : nullptr;
}

std::uint32_t ObjectSlots::take(Object& o) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = &o;
    return index;
}

void ObjectSlots::giveBack(std::uint32_t index) {
    assert(index < slots_.size() && slots_[index].object);
    if (index >= slots_.size()) return;
    ObjectSlot& s = slots_[index];
    s.object = nullptr;
    // A generation is used once per slot; after 2^32 reuses of one slot it would come
    // round again, skipping the 0 that marks an empty handle.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(index);
}

void ObjectSlots::partsChanged(std::uint32_t index) {
    assert(index < slots_.size());
    if (index >= slots_.size()) return;
    ObjectSlot& s = slots_[index];
    if (++s.parts == 0) s.parts = 1;
}

}  // namespace tf
