#pragma once
/// Safe handles from components to scene objects and to the parts on them.
///
/// A `Ref` reads as empty once its object has been removed from the scene (at the end
/// of the frame that asked for the removal) or when the scene data left it unset.
/// Dereferencing an empty `Ref` throws `MissingReference`; the host catches it around
/// every component call and routine step, logs one line naming the scene, object,
/// component and field, and abandons that call. Nothing escapes the frame.
///
/// A handle is an object slot and its generation (object_slots.h), a label for error
/// lines, and the component it found last time: reading one is a slot check, and a
/// component is searched for again only after the object's components changed.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/object_slots.h"
#include "host/part_names.h"

namespace tf {

class Object;

/// Thrown by an empty `Ref` on dereference; caught by the host at the call boundary.
struct MissingReference : std::runtime_error {
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

template <class T>
T* resolvePart(Object& o);  // defined in object.h

/// Untyped part of every handle: the object and a label for error lines
/// (the field name, or `find("kod4")` for a lookup by name).
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const std::weak_ptr<Object>& o, const char* label = nullptr);
    /// A copy names the same object under the same label; what the original found on
    /// it is not taken along, as the copy may look for another part.
    RefBase(const RefBase& o) : slot_(o.slot_), generation_(o.generation_), label_(o.label_) {}
    RefBase& operator=(const RefBase& o) {
        slot_ = o.slot_;
        generation_ = o.generation_;
        label_ = o.label_;
        forgetPart();
        return *this;
    }
    ~RefBase() = default;

    /// The object, or nullptr once it is gone.
    Object* object() const {
        const ObjectSlot* s = slot();
        return s ? s->object : nullptr;
    }
    std::shared_ptr<Object> lock() const;
    /// Empties the handle (the label stays).
    void reset() {
        slot_ = 0;
        generation_ = 0;
        forgetPart();
    }
    void reset(const std::weak_ptr<Object>& o);
    /// Points the handle at a live object (defined in object.h).
    void reset(Object& o);
    /// The label names the field in error lines; set by the field list or by `find`.
    void setLabel(std::string_view label) { label_ = internLabel(label); }
    /// Labels a handle that a lookup by name made: `find("kod4")`.
    void setFoundByName(std::string_view name) { label_ = internLabel(name) | kFoundByName; }
    std::string label() const;

protected:
    /// The live slot of the object, or null when the handle is empty or the object gone.
    const ObjectSlot* slot() const {
        if (generation_ == 0) return nullptr;
        const ObjectSlot& s = ObjectSlots::at(slot_);
        return s.generation == generation_ ? &s : nullptr;
    }
    void forgetPart() const {
        partsSeen_ = 0;
        part_ = nullptr;
    }
    bool unlabelled() const;
    [[noreturn]] void fail(const char* what) const;

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  ///< 0: empty
    /// An index into the process's label texts (labels are few: field names and the
    /// names looked up), with `kFoundByName` for a lookup's label. 0 is "".
    std::uint32_t label_ = 0;
    /// The object's `ObjectSlot::parts` when `part_` was found; 0 when not yet.
    mutable std::uint32_t partsSeen_ = 0;
    mutable void* part_ = nullptr;

private:
    static constexpr std::uint32_t kFoundByName = 1u << 31;
    static std::uint32_t internLabel(std::string_view text);
};

/// Handle to an object (`Ref<Object>`), a component type on it (`Ref<kod4>`) or a host
/// part on it (`Ref<Body>`, `Ref<Button>`, `Ref<TextLabel>`, `Ref<Image>` ...).
template <class T>
class Ref : public RefBase {
public:
    using RefBase::RefBase;
    Ref() = default;
    Ref(const RefBase& b) : RefBase(b) {}  // NOLINT: handles convert freely by object

    /// The target, or nullptr when the object is gone or lacks that part.
    T* get() const {
        const ObjectSlot* s = slot();
        if (!s) return nullptr;
        if constexpr (isHostPart<T>()) {
            // The object itself, or a host part read straight off it.
            return resolvePart<T>(*s->object);
        } else {
            // A component: searched for once, again only after the object's
            // components changed.
            if (partsSeen_ != s->parts) {
                part_ = resolvePart<T>(*s->object);
                partsSeen_ = s->parts;
            }
            return static_cast<T*>(part_);
        }
    }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }

    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }

    /// The same object seen as another part: `find("kod4").as<kod4>()`.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(static_cast<const RefBase&>(*this));
    }

    bool operator==(const Ref& o) const { return get() == o.get(); }

private:
    T& checked() const {
        if (!slot())
            fail(unlabelled() ? "object is missing" : "object is missing (removed or never set)");
        T* p = get();
        if (!p) fail("object has no such part");
        return *p;
    }
};

}  // namespace tf
