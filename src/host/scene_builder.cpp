// Objects from scene data, then the references and bindings between them, resolved once
// the whole build stands (so they may point forwards).
#include "host/animator.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/component.h"
#include "host/object.h"
#include "host/operations.h"
#include "host/scene.h"
#include "host/scene_build.h"
#include "host/scene_prototype.h"
#include "host/sprite.h"
#include "host/widgets.h"

namespace tf::loading {

// Answers for three kinds of part name in turn: "object", which every object satisfies, then the
// built-in parts listed by TF_HOST_PARTS, where a null getter means the part is absent, and last a
// component of that name. A built-in name returns from inside the macro, so a component with the
// same name is not consulted.
bool hasPart(const Object& o, const std::string& part) {
    if (part == "object") return true;
#define TF_HAS_PART(Type, name, get) \
    if (part == name) return o.get() != nullptr;
    TF_HOST_PARTS(TF_HAS_PART)
#undef TF_HAS_PART
    return o.component(part) != nullptr;
}

// Returns null in two ways that callers must keep apart: with err filled in the path is wrong,
// with err left empty the lookup was skipped on purpose. Relative paths start at copyRoot, the
// others at the scene.
Object* resolvePath(Context& ctx, const std::string& path, Object* copyRoot, std::string& err) {
    if (path == "." || path.rfind("./", 0) == 0) {
        if (!copyRoot) {
            err = "\"" + path + "\" is relative (./) but the object is not part of a template copy";
            return nullptr;
        }
        // Both "." and "./" mean the copy's root. The size test also keeps substr(2) from throwing
        // on the one-character ".", while "./door/handle" gives "door/handle".
        const std::string rel = path.size() > 2 ? path.substr(2) : "";
        if (rel.empty()) return copyRoot;
        Object* d = copyRoot->descendant(rel);
        if (!d) err = "no object at \"" + path + "\" in the copy of \"" + copyRoot->name + "\"";
        return d;
    }
    if (!ctx.resolveAbsolute) return nullptr;
    Object* o = ctx.scene.byPath(path);
    if (!o) err = "no object at \"" + path + "\"";
    return o;
}

// A bad name does not stop the build: the error is recorded under pending and hint, such as
// "children[2]", becomes the name, so the rest of the object is still read and checked. The limit
// counts bytes, not characters.
std::string objectName(Context& ctx, const json* n, const std::string& pending,
                       const std::string& hint) {
    if (n && n->is_string() && n->get_ref<const std::string&>().size() > kMaxNameLength) {
        ctx.error(pending, "object.name: longer than " + std::to_string(kMaxNameLength) + " bytes");
        return hint;
    }
    if (n && n->is_string() && !n->get_ref<const std::string&>().empty())
        return n->get<std::string>();
    ctx.error(pending, "object.name: every object needs a name (a non-empty string)");
    return hint;
}

void readObjectKeys(Object& o, Reader& r) {
    r.key("tag", [&](const json& v, std::string& err) { return readString(v, o.tag, err); });
    r.key("layer", [&](const json& v, std::string& err) {
        // readInt writes straight into the object, so a value out of range has to be put back to 0
        // before failing.
        if (!readInt(v, o.layer, err)) return false;
        if (o.layer < 0 || o.layer > 31) {
            err = "layers run from 0 to 31, got " + std::to_string(o.layer);
            o.layer = 0;
            return false;
        }
        return true;
    });
    r.key("active", [&](const json& v, std::string& err) {
        bool on = true;
        if (!readBool(v, on, err)) return false;
        o.setActive(on);
        return true;
    });
    r.key("position", [&](const json& v, std::string& err) {
        Vec3 p;
        if (!readVec3In(v, p, kCoordinateRange, err)) return false;
        o.setLocalPosition(p);
        return true;
    });
    r.key("scale", [&](const json& v, std::string& err) {
        Vec3 s{1, 1, 1};
        // Two numbers leave z at its initial 1, so [2, 3] scales by (2, 3, 1). Other shapes go to
        // readVec3In, which also words the error for them.
        if (!v.is_array() || v.size() != 2) {
            if (!readVec3In(v, s, kScaleRange, err)) return false;
        } else if (!readFloats(v, &s.x, 2, 2, "[x, y, z]", err, kScaleRange)) {
            return false;
        }
        o.setLocalScale(s);
        return true;
    });
    r.key("rotation", [&](const json& v, std::string& err) {
        float deg = 0;
        if (!readFloatIn(v, deg, kAngleRange, err)) return false;
        o.setLocalRotation(deg);
        return true;
    });
    r.key("sortOrder",
          [&](const json& v, std::string& err) { return readInt(v, o.sortOrder, err); });
    r.key("parallax", [&](const json& v, std::string& err) {
        return readFloatIn(v, o.parallax, kParallaxRange, err);
    });
}

// Returns null when the node is refused, and the children loop ignores that, so one bad child does
// not cost its siblings. A copyRoot passed in belongs to the template copy around this node, if
// there is one.
Object* buildNode(Context& ctx, const json& raw, Object* parent, Object* copyRoot,
                  const std::string& hint) {
    // The name is not known yet, so errors up to the creation of the object are placed by
    // position, as in "Room/children[2]".
    const std::string pending = parent ? parent->path() + "/" + hint : hint;
    if (!raw.is_object()) {
        ctx.error(pending, "expected an object, got " + jsonKind(raw));
        return nullptr;
    }
    if (ctx.depth >= kMaxObjectDepth) {
        ctx.error(pending, "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                               " levels (children of children ..., template copies included)");
        return nullptr;
    }
    // The budget is shared by pointer with the contexts of checkUsedTemplates, so scratch copies
    // count too. The reported flag keeps the message to one line however many nodes are turned
    // away.
    if (ctx.budget->objects >= kMaxSceneObjects) {
        if (!ctx.budget->reported)
            ctx.error(pending, "the scene makes more than " + std::to_string(kMaxSceneObjects) +
                                   " objects (template copies included); the rest are left out");
        ctx.budget->reported = true;
        return nullptr;
    }
    // A copy of a template copied before in this build is made from its prototype.
    if (const Prototype* proto = prototypeFor(ctx, raw))
        if (Object* o = copyPrototype(ctx, *proto, raw, parent, pending, hint)) return o;
    // Plain objects are read where they are; only a copy of a template is made anew.
    json copy;
    const json* nodeRef = &raw;
    bool isCopy = false;
    std::vector<std::string> chain;
    // Must be taken before expand and the build below change ctx, as noteFirstCopy gets it as the
    // state from before this copy.
    const FirstCopyMarks marks = firstCopyMarks(ctx);
    if (raw.contains("template")) {
        if (!expand(raw, ctx, pending, 0, copy, isCopy, chain)) return nullptr;
        nodeRef = &copy;
    }
    const json& node = *nodeRef;
    // Counted only once expansion has succeeded and before the children recurse, so they see a
    // total that includes their parent.
    ++ctx.budget->objects;

    const auto n = node.find("name");
    const std::string name = objectName(ctx, n == node.end() ? nullptr : &*n, pending, hint);
    Object& o = ctx.scene.create(name, parent);
    // copyRoot is this call's own parameter, so a copy nested in another one redirects "./" for
    // its own subtree only; siblings keep the outer root.
    if (isCopy) copyRoot = &o;
    const std::string where = o.path();

    Reader r(ctx, where, "object", node);
    r.skip("name");
    readObjectKeys(o, r);
    readParts(ctx, o, copyRoot, r);
    r.key("components", [&](const json& v, std::string& err) {
        if (!v.is_array()) {
            err = "expected an array of components, got " + jsonKind(v);
            return false;
        }
        for (std::size_t i = 0; i < v.size(); ++i) bindComponent(ctx, o, v[i], i, copyRoot);
        return true;
    });
    r.key("children", [&](const json& v, std::string& err) {
        if (!v.is_array()) {
            err = "expected an array of objects, got " + jsonKind(v);
            return false;
        }
        // Copies of the templates this node is made of may not turn up again below it.
        ctx.expanding.insert(ctx.expanding.end(), chain.begin(), chain.end());
        ++ctx.depth;
        for (std::size_t i = 0; i < v.size(); ++i)
            buildNode(ctx, v[i], &o, copyRoot, "children[" + std::to_string(i) + "]");
        --ctx.depth;
        // Nested calls remove what they added, so cutting off chain.size() entries takes away
        // exactly those of this node, and its siblings may use the same templates.
        ctx.expanding.resize(ctx.expanding.size() - chain.size());
        return true;
    });
    r.finish();
    // Comes last, when the parts, components and children of the copy are all in place. It is
    // given raw, the data prototypeFor is asked about, not the expanded node.
    if (isCopy) noteFirstCopy(ctx, raw, o, marks);
    return &o;
}

// Needs the finished object tree. An entry that fails is reported and passed over, leaving its
// reference as it was, so one run lists every bad path.
void resolveAll(Context& ctx) {
    for (const PendingRef& p : ctx.refs) {
        std::string err;
        Object* target = resolvePath(ctx, p.path, p.copyRoot, err);
        if (!target) {
            if (!err.empty()) ctx.error(p.where, err);
            continue;
        }
        if (!hasPart(*target, p.part)) {
            ctx.error(p.where, "\"" + p.path + "\" has no " + p.part);
            continue;
        }
        p.ref->reset(ctx.scene.shared(*target));
    }
    for (const PendingBinding& p : ctx.bindings) {
        Binding& b = *p.binding;
        Object* target = p.from;
        // An empty target means the object the binding was declared on. A relative one is
        // rewritten in the binding itself: "./panel" in the copy "Menu/Shop" becomes
        // "Menu/Shop/panel".
        if (!b.target.empty()) {
            std::string err;
            target = resolvePath(ctx, b.target, p.copyRoot, err);
            if (!target) {
                if (!err.empty()) ctx.error(p.where, err);
                continue;
            }
            // The copy's objects are found again by their full path when clicked.
            if (b.target == "." || b.target.rfind("./", 0) == 0) b.target = target->path();
        }
        Component* c = target->component(b.component);
        if (!c) {
            ctx.error(p.where, "\"" + target->path() + "\" has no component " + b.component);
            continue;
        }
        // Only a check: the index is not kept, and the binding goes on holding the operation by
        // name.
        if (operationIndex(operationTable(*c), b.operation) < 0)
            ctx.error(p.where, b.component + " has no operation " + b.operation);
    }
    ctx.refs.clear();
    ctx.bindings.clear();
}

/// Builds a scratch copy of every template the build used (and those they use), so a
/// broken template fails the scene that needs it and `--check` sees what it looks up.
void checkUsedTemplates(LoaderState& state, Context& ctx, std::set<std::string>& done) {
    if (ctx.usedTemplates.empty()) return;
    Scene scratch(ctx.scene.game(), -1, "scratch");
    // Serves as a stack of templates still to build, and grows as each one brings in others.
    std::vector<std::string> queue = ctx.usedTemplates;
    Context::Budget& budget = *ctx.budget;
    while (!queue.empty()) {
        const std::string name = queue.back();
        queue.pop_back();
        // Ends the loop even when templates name each other, and as the caller owns the set, a
        // template in it from an earlier call is not built again.
        if (!done.insert(name).second) continue;
        // Errors are placed in the file the template came from, or in the scene's own file when no
        // origin is recorded.
        const auto origin = ctx.table->origin.find(name);
        Context sub{state, scratch, origin == ctx.table->origin.end() ? ctx.file : origin->second,
                    ctx.table, ctx.report};
        // The scratch scene lacks the real scene's objects, so absolute paths are passed over
        // silently; those starting with "./" are still checked.
        sub.resolveAbsolute = false;
        sub.budget = &budget;
        // The braces make a JSON object with the single key "template", so the node takes the same
        // route as a copy written in a scene. With no parent it becomes a root of the scratch
        // scene.
        buildNode(sub, json{{"template", name}}, nullptr, nullptr, name);
        resolveAll(sub);
        for (const auto& u : sub.usedTemplates) queue.push_back(u);
    }
}

}  // namespace tf::loading
