#pragma once
/// The one list of a component's fields and operations.
///
/// Each component overrides `Component::describe(Fields&)` and names every field once,
/// with how it may be used. The scene loader binds scene data through this list, the
/// dump and the debugger read it, `--check` validates scene files against it, and
/// widgets and input scripts call the operations by name.

#include <functional>
#include <string>
#include <vector>

#include "host/assets.h"
#include "host/math.h"
#include "host/ref.h"
#include "host/template.h"

namespace tf {

enum class FieldUse {
    Scene,     ///< the scene may set it; it keeps its initial value otherwise
    Required,  ///< the scene must set it (a reference the component needs)
    State,     ///< set by code only; shown in the dump, refused in scene files
};

/// Type-erased access to an array of references (`std::vector<Ref<T>>`).
struct RefList {
    std::function<std::size_t()> size;
    std::function<void(std::size_t)> resize;
    std::function<RefBase&(std::size_t)> at;
};

/// Visitor over a component's fields. Implementations override what they need.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(const char* name, bool& v, FieldUse use) = 0;
    virtual void field(const char* name, int& v, FieldUse use) = 0;
    virtual void field(const char* name, float& v, FieldUse use) = 0;
    virtual void field(const char* name, std::string& v, FieldUse use) = 0;
    virtual void field(const char* name, Vec2& v, FieldUse use) = 0;
    virtual void field(const char* name, Vec3& v, FieldUse use) = 0;
    virtual void field(const char* name, Color& v, FieldUse use) = 0;
    virtual void field(const char* name, SpriteName& v, FieldUse use) = 0;
    virtual void field(const char* name, ClipName& v, FieldUse use) = 0;
    virtual void field(const char* name, FrictionMaterial& v, FieldUse use) = 0;
    virtual void field(const char* name, Template& v, FieldUse use) = 0;
    virtual void field(const char* name, std::vector<SpriteName>& v, FieldUse use) = 0;
    virtual void field(const char* name, std::vector<ClipName>& v, FieldUse use) = 0;
    virtual void field(const char* name, std::vector<float>& v, FieldUse use) = 0;
    /// A reference; `part` says what the object must carry: "object", a host part's name
    /// (`TF_HOST_PARTS`: "body", "collider", "sprite" ...) or a component type name.
    virtual void ref(const char* name, RefBase& v, const char* part, FieldUse use) = 0;
    virtual void refs(const char* name, RefList v, const char* part, FieldUse use) = 0;
    /// A public operation that widgets and input scripts may call; `takesInt` says
    /// whether the bound integer argument is passed.
    virtual void operation(const char* name, const std::function<void(int)>& call, bool takesInt) {}
    /// An object the component finds by name at run time ("kod4"):
    /// `--check` reports a scene that uses the component but lacks the object.
    virtual void looksUp(const char* objectName) {}
};

template <class T>
const char* partName();  // defined in part_names.h

/// What `describe` receives: thin typed sugar over a `FieldVisitor`.
class Fields {
public:
    explicit Fields(FieldVisitor& v) : v_(v) {}

    template <class T>
    Fields& operator()(const char* name, T& value, FieldUse use = FieldUse::Scene) {
        v_.field(name, value, use);
        return *this;
    }
    template <class T>
    Fields& operator()(const char* name, Ref<T>& r, FieldUse use = FieldUse::Scene) {
        if (r.label().empty()) r.setLabel(name);
        v_.ref(name, r, partName<T>(), use);
        return *this;
    }
    template <class T>
    Fields& operator()(const char* name, std::vector<Ref<T>>& list,
                       FieldUse use = FieldUse::Scene) {
        RefList access{[&list] { return list.size(); },
                       [&list, name](std::size_t n) {
                           list.resize(n);
                           for (std::size_t i = 0; i < n; ++i)
                               list[i].setLabel(std::string(name) + "[" + std::to_string(i) + "]");
                       },
                       [&list](std::size_t i) -> RefBase& { return list[i]; }};
        v_.refs(name, std::move(access), partName<T>(), use);
        return *this;
    }
    /// An operation without argument.
    Fields& op(const char* name, std::function<void()> f) {
        v_.operation(
            name, [f = std::move(f)](int) { f(); }, false);
        return *this;
    }
    /// An operation with the int argument bound in scene data or given by a script.
    Fields& op(const char* name, std::function<void(int)> f) {
        v_.operation(name, f, true);
        return *this;
    }

    /// Names an object found by name at run time (see FieldVisitor::looksUp).
    Fields& looksUp(const char* objectName) {
        v_.looksUp(objectName);
        return *this;
    }

private:
    FieldVisitor& v_;
};

/// Base for visitors that care about a few kinds only: every call does nothing.
class FieldVisitorBase : public FieldVisitor {
public:
    void field(const char*, bool&, FieldUse) override {}
    void field(const char*, int&, FieldUse) override {}
    void field(const char*, float&, FieldUse) override {}
    void field(const char*, std::string&, FieldUse) override {}
    void field(const char*, Vec2&, FieldUse) override {}
    void field(const char*, Vec3&, FieldUse) override {}
    void field(const char*, Color&, FieldUse) override {}
    void field(const char*, SpriteName&, FieldUse) override {}
    void field(const char*, ClipName&, FieldUse) override {}
    void field(const char*, FrictionMaterial&, FieldUse) override {}
    void field(const char*, Template&, FieldUse) override {}
    void field(const char*, std::vector<SpriteName>&, FieldUse) override {}
    void field(const char*, std::vector<ClipName>&, FieldUse) override {}
    void field(const char*, std::vector<float>&, FieldUse) override {}
    void ref(const char*, RefBase&, const char*, FieldUse) override {}
    void refs(const char*, RefList, const char*, FieldUse) override {}
};

}  // namespace tf

#include "host/part_names.h"
