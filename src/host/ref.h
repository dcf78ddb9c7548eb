#pragma once
/// Safe handles from components to scene objects and to the parts on them.
///
/// A `Ref` reads as empty once its object has been removed from the scene (at the end
/// of the frame that asked for the removal) or when the scene data left it unset.
/// Dereferencing an empty `Ref` throws `MissingReference`; the host catches it around
/// every component call and routine step, logs one line naming the scene, object,
/// component and field, and abandons that call. Nothing escapes the frame.

#include <memory>
#include <stdexcept>
#include <string>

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
    explicit RefBase(std::weak_ptr<Object> o, const char* label = nullptr)
        : object_(std::move(o)), raw_(object_.lock().get()), label_(label ? label : "") {}

    /// The object, or nullptr once it is gone. Handles are read many times a frame:
    /// asking whether the object still lives is a plain read, where locking it would
    /// count a reference up and down each time.
    Object* object() const { return object_.expired() ? nullptr : raw_; }
    std::shared_ptr<Object> lock() const { return object_.lock(); }
    void reset(std::weak_ptr<Object> o = {}) {
        object_ = std::move(o);
        raw_ = object_.lock().get();
    }
    /// Points the handle at a live object (defined in object.h).
    void reset(Object& o);
    /// The label names the field in error lines; set by the field list or by `find`.
    void setLabel(std::string label) {
        label_ = std::move(label);
        foundByName_ = false;
    }
    /// Labels a handle that a lookup by name made: `find("kod4")`. Components look up
    /// objects by name every frame, so the text is put together only for an error line.
    void setFoundByName(std::string name) {
        label_ = std::move(name);
        foundByName_ = true;
    }
    std::string label() const {
        if (!foundByName_) return label_;
        std::string s = "find(\"";
        s.append(label_).append("\")");
        return s;
    }

protected:
    [[noreturn]] void fail(const char* what) const {
        throw MissingReference((label_.empty() ? std::string("reference") : label()) + ": " + what);
    }

    std::weak_ptr<Object> object_;
    Object* raw_ = nullptr;  ///< valid while `object_` has not expired
    std::string label_;
    bool foundByName_ = false;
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
        Object* o = object();
        if (!o) return nullptr;
        return resolvePart<T>(*o);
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
        Object* o = object();
        if (!o)
            fail(label_.empty() ? "object is missing" : "object is missing (removed or never set)");
        T* p = resolvePart<T>(*o);
        if (!p) fail("object has no such part");
        return *p;
    }
};

}  // namespace tf
