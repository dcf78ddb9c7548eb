#pragma once
/// The loader's inside (scene_loader.h is its face): what one build carries around and
/// the steps the pieces offer each other. Template trees: scene_templates.cpp; objects
/// and references: scene_builder.cpp; host parts: scene_parts.cpp; components:
/// scene_binder.cpp.

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/assets.h"
#include "host/ref.h"
#include "host/scene_loader.h"
#include "host/scene_values.h"

namespace tf {
class Object;
class Scene;
struct Binding;
}  // namespace tf

namespace tf::loading {

struct Prototype;

// --- limits (docs/scene-format.md, "Limits") -----------------------------------------

// A template that is an instance of another, which is an instance of another ... (a
// circle of them stops here).
constexpr int kMaxTemplateDepth = 16;
// Objects inside objects, template copies included: the builder recurses per level.
constexpr int kMaxObjectDepth = 256;
// Objects one build may make (the scene, or a copy made at run time), the scratch
// copies of the templates it uses included: templates of templates multiply.
constexpr std::size_t kMaxSceneObjects = 200000;
// Names go into every path below them and into error lines.
constexpr std::size_t kMaxNameLength = 1024;

/// Templates known to one scene build: its own and those of its include files.
struct TemplateTable {
    std::map<std::string, std::shared_ptr<const json>> defs;
    /// The file each template was written in, for error lines.
    std::map<std::string, std::string> origin;
    /// An include file could not be read (already an error line): the templates it
    /// would have given are not reported once more as unknown.
    bool incomplete = false;

    /// A template with the templates it copies resolved, kept for its next copies.
    struct Expanded {
        json tree;
        /// The templates it copies (those it is an instance of), outermost first.
        std::vector<std::string> chain;
    };
    /// Filled as copies are made; only expansions that gave no error line are kept, so
    /// a broken template reports itself at every copy as before.
    mutable std::map<std::string, Expanded> expanded;
    /// The copies of each template made so far, kept as plain values (scene_prototype.h)
    /// once a second copy is asked for; null where a copy could not be kept that way.
    mutable std::map<std::string, std::shared_ptr<const Prototype>> prototypes;
};

/// What the loader keeps between builds.
struct LoaderState {
    std::string dataDir;
    bool materialsRead = false;
    std::string materialsError;
    std::map<std::string, FrictionMaterial> materials;
    /// Which table a template's data came from, so a copy finds the templates it names.
    /// Entries go once no `Template` value holds their data any more (see `prune`).
    struct Owner {
        std::weak_ptr<const json> data;
        std::shared_ptr<const TemplateTable> table;
    };
    std::unordered_map<const json*, Owner> owners;

    void own(const std::shared_ptr<const json>& data,
             const std::shared_ptr<const TemplateTable>& table) {
        owners[data.get()] = Owner{data, table};
    }
    /// Drops tables of scenes that are gone: their template data is held by the table alone.
    void prune() {
        std::erase_if(owners, [](const auto& e) { return e.second.data.use_count() <= 1; });
    }

    /// Reads assets/materials.json once; `materialsError` tells what was wrong with it.
    void readMaterials();
    /// The material `name`, or false with `err` set.
    bool material(const std::string& name, FrictionMaterial& out, std::string& err);
};

struct PendingRef {
    RefBase* ref;
    std::string path;
    std::string part;
    Object* copyRoot;
    std::string where;  ///< "object/path: component.field"
};

struct PendingBinding {
    Binding* binding;
    Object* from;
    Object* copyRoot;
    std::string where;  ///< "object/path: button.onClick[0]"
};

/// One build: a scene file or a template copy.
struct Context {
    Context(LoaderState& st, Scene& sc, std::string f, std::shared_ptr<const TemplateTable> t,
            BuildReport& r)
        : state(st), scene(sc), file(std::move(f)), table(std::move(t)), report(r) {}

    LoaderState& state;
    Scene& scene;
    std::string file;
    std::shared_ptr<const TemplateTable> table;
    BuildReport& report;
    /// Template files checked on their own cannot see the scene's objects.
    bool resolveAbsolute = true;
    /// Objects made against `kMaxSceneObjects`; the scratch copies of one build share one.
    struct Budget {
        std::size_t objects = 0;
        bool reported = false;
    };
    Budget ownBudget;
    Budget* budget = &ownBudget;
    /// Objects between the node being built and the root (`kMaxObjectDepth`).
    int depth = 0;
    /// Templates being copied around the node being built: one met again contains itself.
    std::vector<std::string> expanding;
    std::vector<PendingRef> refs;
    std::vector<PendingBinding> bindings;
    std::vector<std::string> usedTemplates;
    /// Copies may be made from a template's prototype (game loads and copies at run
    /// time; `--check` and the template check build every copy from its data).
    bool usePrototypes = false;
    /// For each component bound, the places in its field list that scene data set, then
    /// kBoundEnd: what a prototype keeps of it.
    std::vector<std::uint16_t> bound;
    static constexpr std::uint16_t kBoundEnd = 0xffff;
    /// The first copy of a template in this build and where its pending references,
    /// bindings and bound fields lie, for the prototype a second copy makes of it.
    struct FirstCopy {
        Object* root = nullptr;
        std::size_t refs = 0, refsEnd = 0;
        std::size_t bindings = 0, bindingsEnd = 0;
        std::size_t bound = 0, boundEnd = 0;
    };
    std::map<std::string, FirstCopy> firstCopies;

    void error(const std::string& where, const std::string& what) {
        report.errors.push_back(file + ": " + where + ": " + what);
    }
};

/// Reads the keys of one JSON object (an object's own keys or one of its parts) and
/// reports those nobody asked for.
class Reader {
public:
    /// `under` gives the keys `j` leaves out (a template's below an instance's); only
    /// `j`'s own keys are checked by `finish`.
    Reader(Context& ctx, std::string where, std::string part, const json& j,
           const json* under = nullptr)
        : ctx_(ctx), where_(std::move(where)), part_(std::move(part)), j_(j), under_(under) {}

    template <class F>
    void key(const char* k, F&& f) {
        auto it = j_.find(k);
        if (it == j_.end()) {
            if (!under_ || (it = under_->find(k)) == under_->end()) return;
        } else {
            used_.insert(k);
        }
        std::string err;
        if (!f(*it, err)) ctx_.error(where_, part_ + "." + k + ": " + err);
    }
    void skip(const char* k) { used_.insert(k); }
    void finish() {
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (!used_.count(it.key()) && !isComment(it.key()))
                ctx_.error(where_, part_ + "." + it.key() + ": unknown key");
    }

private:
    Context& ctx_;
    std::string where_;
    std::string part_;
    const json& j_;
    const json* under_;
    std::set<std::string> used_;
};

// --- templates (scene_templates.cpp) --------------------------------------------------

/// Resolves a "template" key: the template's tree with the instance's keys over it.
/// `isCopy` tells that the node is the root of a copy ("./" paths start there).
/// `chain` gets the names of the templates copied (the instance's and those its template
/// is an instance of). Only called for nodes that have a "template" key.
bool expand(const json& raw, Context& ctx, const std::string& where, int depth, json& out,
            bool& isCopy, std::vector<std::string>& chain);

/// Reads "include" and "templates" of a scene or template file into `table`.
void readTemplates(LoaderState& state, const json& doc, const std::string& file,
                   TemplateTable& table, BuildReport& report, std::set<std::string>& visiting,
                   bool own);

// --- objects (scene_builder.cpp), their parts and components -------------------------

/// Builds `raw` (a copy when it names a template) and its children under `parent`.
/// `hint` names it in error lines until its name is read.
Object* buildNode(Context& ctx, const json& raw, Object* parent, Object* copyRoot,
                  const std::string& hint);
/// The name of an object from its "name" value (`n`, null when left out); a broken one
/// is an error line and gives `hint`.
std::string objectName(Context& ctx, const json* n, const std::string& pending,
                       const std::string& hint);
/// Reads an object's own keys but its name, parts, components and children through `r`.
void readObjectKeys(Object& o, Reader& r);
/// Finds the object a reference or binding names; empty `err` and null when skipped.
Object* resolvePath(Context& ctx, const std::string& path, Object* copyRoot, std::string& err);
/// True when `o` carries `part` ("object", a host part's name or a component type).
bool hasPart(const Object& o, const std::string& part);
/// Resolves the references and bindings the build collected, then forgets them.
void resolveAll(Context& ctx);
/// Builds a scratch copy of every template the build used (and those they use), so a
/// broken template fails the scene that needs it and `--check` sees what it looks up.
void checkUsedTemplates(LoaderState& state, Context& ctx, std::set<std::string>& done);

/// Reads the host parts of an object ("body", "colliders", "sprite" ...) through `r`.
void readParts(Context& ctx, Object& o, Object* copyRoot, Reader& r);
/// Makes component `index` of an object from `c` and binds its scene data.
void bindComponent(Context& ctx, Object& o, const json& c, std::size_t index, Object* copyRoot);

}  // namespace tf::loading
