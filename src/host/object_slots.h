#pragma once
/// The slots that handles (`Ref`, ref.h) name objects by: an index and a generation.
///
/// Every object takes a slot when it is made and gives it back when it is freed (at the
/// end of the frame that removed it, once the end events are delivered). A slot given
/// back counts its generation up, so an older handle to it reads as empty and never sees
/// the object that takes the slot next.
///
/// One table serves the whole process, not one per scene: a handle may outlive its scene
/// (a test's, a tool's) and must then read as empty, as the object's own memory is gone.

#include <cstdint>
#include <vector>

namespace tf {

class Object;

struct ObjectSlot {
    Object* object = nullptr;  ///< null while the slot is free
    /// Counts up each time the slot is given back; 0 is never a live generation.
    std::uint32_t generation = 1;
    /// Counts up each time a component joins the object: a handle that found a
    /// component keeps it while this stays as it saw it. Never 0.
    std::uint32_t parts = 1;
};

class ObjectSlots {
public:
    /// The slot at `index`; only for an index `take` gave out.
    static const ObjectSlot& at(std::uint32_t index) { return slots_[index]; }
    /// A slot for a new object (a free one first).
    static std::uint32_t take(Object& o);
    /// Gives the slot back as its object is freed.
    static void giveBack(std::uint32_t index);
    /// The object's components changed (Object::addComponent).
    static void partsChanged(std::uint32_t index);

private:
    // No object is made before main, so the tables are ready before their first use
    // (the browser build's standard library has no constant-initialised vector, which
    // rules `constinit` out).
    static inline std::vector<ObjectSlot> slots_;
    static inline std::vector<std::uint32_t> free_;
};

}  // namespace tf
