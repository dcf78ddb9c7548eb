// The host parts of an object in scene data, read through their key tables
// (part_fields.h): body, colliders, sprite, animator, audio, button (with its bindings),
// text, image, ui, camera, light.
#include <cassert>
#include <memory>
#include <type_traits>
#include <variant>

#include "host/game.h"
#include "host/object.h"
#include "host/part_fields.h"
#include "host/scene.h"
#include "host/scene_build.h"
#include "host/text_table.h"

namespace tf::loading {

namespace {

/// Reads the bindings of `field` ("button.onClick"): one line per broken binding, the
/// others are kept.
void readBindings(Context& ctx, Object& o, Object* copyRoot, const std::string& field,
                  const json& j, std::vector<Binding>& out) {
    const std::string where = o.path();
    if (!j.is_array()) {
        ctx.error(where, field + ": expected an array of bindings, got " + jsonKind(j));
        return;
    }
    // Sized once, before any address is taken: the queue in ctx keeps pointers to these elements,
    // and a later reallocation would leave them dangling. A broken entry keeps its slot, so
    // indexes match those in the file.
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string part = field + "[" + std::to_string(i) + "]";
        Binding& b = out[i];
        const json& e = j[i];
        if (!e.is_object()) {
            ctx.error(where,
                      part + ": expected {\"target\", \"component\", \"operation\", \"arg\"}");
            continue;
        }
        Reader r(ctx, where, part, e);
        r.key("target",
              [&](const json& v, std::string& err) { return readName(v, b.target, err); });
        r.key("component",
              [&](const json& v, std::string& err) { return readString(v, b.component, err); });
        r.key("operation",
              [&](const json& v, std::string& err) { return readString(v, b.operation, err); });
        r.key("arg", [&](const json& v, std::string& err) { return readInt(v, b.arg, err); });
        r.finish();
        // The target may be left out without a line here; the component and the operation may not.
        // A binding refused at this point stays in the list but is never queued for resolving.
        if (b.component.empty() || b.operation.empty()) {
            ctx.error(where, part + ": a binding needs \"component\" and \"operation\"");
            continue;
        }
        // The text has the form "PATH: button.onClick[0]". The prototype code cuts "PATH: " off
        // again to reuse the rest for a clone, so the two places must agree on this form.
        ctx.bindings.push_back({&b, &o, copyRoot, where + ": " + part});
    }
}

/// Checks that `j` is an object before its keys are read.
bool partObject(Context& ctx, const std::string& where, const std::string& part, const json& j) {
    // Writes its own error line, so a caller that gets false has nothing more to report.
    if (j.is_object()) return true;
    ctx.error(where, part + ": expected an object, got " + jsonKind(j));
    return false;
}

/// Reads one key's value into a part, the way its table says.
class KeyReader {
public:
    KeyReader(Context& ctx, Object& o, Object* copyRoot, const std::string& where, const char* part)
        : ctx_(ctx), o_(o), copyRoot_(copyRoot), where_(where), part_(part) {}

    template <class P>
    bool read(const PartKey<P>& k, const json& v, P& p, std::string& err) {
        // A reader named by the key wins over the type of its value. Without one, the variant
        // tells which member or accessor pair to use, and its type picks the `value` overload.
        if (k.read) return k.read(v, p, err);
        return std::visit(
            [&](const auto& access) {
                if constexpr (std::is_same_v<std::decay_t<decltype(access)>, std::monostate>) {
                    assert(!"a key without a value names its own reader");
                    return true;
                } else {
                    return through(k, access, v, p, err);
                }
            },
            k.value);
    }

private:
    // A member is read in place (a failed read leaves it as it was); a value kept by the
    // part's functions is read from what it holds and given back whole.
    template <class P, class T>
    bool through(const PartKey<P>& k, const PartAccess<P, T>& a, const json& v, P& p,
                 std::string& err) {
        // With accessors, `set` is called after a successful read and not otherwise, so a bad
        // value leaves the part unchanged. The copy starts from the current value, which matters
        // for a reader that fills just some of its fields.
        if (a.member) return value(k, v, p.*a.member, err);
        assert(a.set && "a key scene data may give can be set");
        if (!a.set) return true;
        T got = a.get(p);
        if (!value(k, v, got, err)) return false;
        a.set(p, got);
        return true;
    }

    // The overloads bind to the exact type of the field, so an int field can't slip into the float
    // reader. A type without an overload of its own falls to the catch-all at the end, which reads
    // nothing.
    template <class P>
    bool value(const PartKey<P>&, const json& v, bool& out, std::string& err) {
        return readBool(v, out, err);
    }
    template <class P>
    bool value(const PartKey<P>&, const json& v, int& out, std::string& err) {
        return readInt(v, out, err);
    }
    template <class P>
    bool value(const PartKey<P>& k, const json& v, float& out, std::string& err) {
        return readFloatIn(v, out, k.range, err);
    }
    template <class P>
    bool value(const PartKey<P>& k, const json& v, Vec2& out, std::string& err) {
        return readVec2In(v, out, k.range, err);
    }
    template <class P>
    bool value(const PartKey<P>&, const json& v, Color& out, std::string& err) {
        return readColor(v, out, err);
    }
    template <class P>
    bool value(const PartKey<P>& k, const json& v, std::string& out, std::string& err) {
        // Plain text and names take different readers. A name is noted as an asset only when its
        // key says which kind it is; other names pass without a note.
        if (!k.isName) return readString(v, out, err);
        if (!readName(v, out, err)) return false;
        if (k.asset) asset(k.name, k.asset, out);
        return true;
    }
    // The type itself fixes the asset kind here, so `k.asset` is not consulted, unlike for a plain
    // string.
    template <class P>
    bool value(const PartKey<P>& k, const json& v, SpriteName& out, std::string& err) {
        if (!readName(v, out.name, err)) return false;
        asset(k.name, "sprite", out.name);
        return true;
    }
    template <class P>
    bool value(const PartKey<P>& k, const json& v, ClipName& out, std::string& err) {
        if (!readName(v, out.name, err)) return false;
        asset(k.name, "clip", out.name);
        return true;
    }
    template <class P>
    bool value(const PartKey<P>& k, const json& v, Choice& out, std::string& err) {
        // Without a word list the read fails instead of following a null pointer.
        assert(k.words);
        return k.words && readChoice(v, *k.words, out.value, err);
    }
    template <class P>
    bool value(const PartKey<P>&, const json& v, FrictionMaterial& out, std::string& err) {
        // Scene data gives just the name; the numbers come from the loader's material table, which
        // is read on first use. An unknown name or a broken materials file makes this key fail.
        std::string name;
        return readString(v, name, err) && ctx_.state.material(name, out, err);
    }
    template <class P>
    bool value(const PartKey<P>&, const json& v, std::vector<Key>& out, std::string& err) {
        // This is the three-argument reader for a list of keys, not the function template below
        // that reads a whole part.
        return readKeys(v, out, err);
    }
    // Bindings report their own lines.
    template <class P>
    bool value(const PartKey<P>& k, const json& v, std::vector<Binding>& out, std::string&) {
        // Returns true even when bindings were broken, so that the caller does not add a second
        // line for the same key.
        readBindings(ctx_, o_, copyRoot_, std::string(part_) + "." + k.name, v, out);
        return true;
    }
    // What only the dump shows is never read.
    template <class P, class T>
    bool value(const PartKey<P>&, const json&, T&, std::string&) {
        assert(!"scene data gives no such value");
        return true;
    }

    // Remembers an asset name for the asset check of `--check`.
    void asset(const char* key, const char* kind, const std::string& name) {
        // An empty name means no asset, so there is nothing to check.
        if (!name.empty())
            ctx_.report.assets.push_back(
                {ctx_.file + ": " + where_ + ": " + part_ + "." + key, kind, name});
    }

    Context& ctx_;
    Object& o_;
    Object* copyRoot_;
    // Held by reference and pointer: the path string and the table's key must outlive this reader,
    // as the locals of readParts do.
    const std::string& where_;
    const char* part_;
};

template <class P>
void readKeys(Context& ctx, Object& o, Object* copyRoot, const std::string& where,
              const PartTable<P>& table, const std::string& part, const json& j, P& p) {
    // The two readers get different names for the part: the KeyReader the bare table key, used in
    // asset and binding lines, the Reader the name with its index for a list element.
    KeyReader keys(ctx, o, copyRoot, where, table.key);
    Reader r(ctx, where, part, j);
    // Keys are taken in table order, whatever their order in the file. A key not meant for scene
    // data is not asked for at all.
    for (const PartKey<P>& k : table.keys)
        if (k.inScene())
            r.key(k.name, [&](const json& v, std::string& err) { return keys.read(k, v, p, err); });
    r.finish();
}

// What a part does once its keys are read.
template <class P>
void partRead(Context&, const std::string&, P&) {}

// Chosen over the empty template above because a plain function wins when both match equally. It
// runs after all keys are read, so it makes no difference whether the words or the key come first.
void partRead(Context& ctx, const std::string& where, TextLabel& t) {
    if (t.key.empty()) return;
    ctx.report.textKeys.push_back({ctx.file + ": " + where + ": text.key", t.key});
    // A key the player's table lacks keeps the words written beside it.
    if (const std::string* words = ctx.scene.game().texts().find(t.key)) t.text = *words;
}

}  // namespace

void readParts(Context& ctx, Object& o, Object* copyRoot, Reader& r) {
    const std::string where = o.path();
    forEachPartTable([&](const auto& table) {
        using P = typename std::decay_t<decltype(table)>::Part;
        r.key(table.key, [&](const json& j, std::string& err) {
            // A table has either `add`, for a part an object holds once, or `attach`, for a list
            // such as the colliders. The first kind expects an object, the second an array.
            if (table.add) {
                // True although the part was refused, since partObject has already written the
                // line.
                if (!partObject(ctx, where, table.key, j)) return true;
                P& p = (o.*table.add)();
                readKeys(ctx, o, copyRoot, where, table, table.key, j, p);
                partRead(ctx, where, p);
                return true;
            }
            assert(table.attach);
            if (!j.is_array()) {
                err = std::string("expected an array of ") + table.key + ", got " + jsonKind(j);
                return false;
            }
            for (std::size_t i = 0; i < j.size(); ++i) {
                const std::string part = std::string(table.key) + "[" + std::to_string(i) + "]";
                if (!partObject(ctx, where, part, j[i])) continue;
                // Filled while still detached and handed over at the end, so the object receives
                // an element with its keys already read. A broken element is skipped and the rest
                // are still attached.
                auto p = std::make_unique<P>();
                readKeys(ctx, o, copyRoot, where, table, part, j[i], *p);
                partRead(ctx, where, *p);
                (o.*table.attach)(std::move(p));
            }
            return true;
        });
    });
}

}  // namespace tf::loading
