/*
 * Turns parsed scene documents into live objects and makes single copies of templates for a
 * running scene. A whole document goes through buildDoc: its templates are read into a fresh
 * table, the entries of "objects" are built one by one, and after that references are resolved and
 * the used templates checked. One LoaderState lives as long as the loader and carries the
 * materials and the table owners from one call to the next, which is how instantiate finds the
 * table a template came from. Problems are gathered as lines in a BuildReport, and a document
 * build succeeds when it added none.
 */
#include "host/scene_loader.h"

#include <cassert>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "host/data_folder.h"
#include "host/game.h"
#include "host/log.h"
#include "host/scene.h"
#include "host/scene_build.h"
#include "host/scene_prototype.h"

namespace tf {

using json = nlohmann::json;
using namespace loading;

// Reads the file at most once per loader. The flag is set before the read, so a broken file is not
// tried again and its error line stays in materialsError for later calls.
void LoaderState::readMaterials() {
    if (materialsRead) return;
    materialsRead = true;
    json doc;
    const FileRead read =
        readDataJson(dataDir, "assets", "materials.json", JsonFile::Other, doc, materialsError);
    // An absent file leaves the map empty and the error clear, so a material named by a scene is
    // then reported as unknown, not as unreadable.
    if (read == FileRead::Missing) materialsError.clear();  // no materials
    if (read != FileRead::Ok) return;
    if (!doc.is_object()) {
        materialsError = "assets/materials.json: expected an object of materials";
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (isComment(it.key())) continue;
        const json& m = it.value();
        FrictionMaterial fm;
        fm.name = it.key();
        std::string err;
        if (!m.is_object()) {
            materialsError = "assets/materials.json: " + it.key() +
                             ": expected {\"friction\": number, \"bounciness\": number}";
            return;
        }
        // Each tuple pairs a key with the address of its field and its range. A key left out keeps
        // the default of FrictionMaterial; the first bad value ends the read, with the entries
        // before it already in the map.
        for (const auto& [key, value, range] :
             {std::tuple{"friction", &fm.friction, kFrictionRange},
              std::tuple{"bounciness", &fm.bounciness, kBouncinessRange}})
            if (m.contains(key) && !readFloatIn(m[key], *value, range, err)) {
                materialsError = "assets/materials.json: " + it.key() + "." + key + ": " + err;
                return;
            }
        materials[fm.name] = fm;
    }
}

// One broken entry spoils the whole file: while materialsError holds a line, even a name that was
// read well is refused.
bool LoaderState::material(const std::string& name, FrictionMaterial& out, std::string& err) {
    readMaterials();
    if (!materialsError.empty()) {
        err = "materials cannot be read (" + materialsError + ")";
        return false;
    }
    const auto it = materials.find(name);
    if (it == materials.end()) {
        err = "unknown material \"" + name + "\" (see assets/materials.json)";
        return false;
    }
    out = it->second;
    return true;
}

struct SceneLoader::Impl {
    LoaderState state;

    /// `prototypes`: copies may be cloned (a game load, which needs only the error lines).
    bool buildDoc(Scene& into, const json& doc, const std::string& file, BuildReport& report,
                  bool prototypes) {
        // The report may already hold lines of the caller, so success is judged by growth: with 2
        // lines on entry, the build succeeded if there are still 2 at the end.
        const std::size_t before = report.errors.size();
        if (!doc.is_object()) {
            report.errors.push_back(file + ": (file): expected a JSON object with \"objects\"");
            return false;
        }
        state.prune();
        auto table = std::make_shared<TemplateTable>();
        std::set<std::string> visiting{file};
        readTemplates(state, doc, file, *table, report, visiting, true);
        Context ctx{state, into, file, table, report};
        ctx.usePrototypes = prototypes;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const std::string& k = it.key();
            if (k != "include" && k != "templates" && k != "objects" && !isComment(k))
                ctx.error("(file)", k + ": unknown key");
        }
        // A document without "objects" adds no line here and simply builds nothing.
        if (const auto objs = doc.find("objects"); objs != doc.end()) {
            if (!objs->is_array()) {
                ctx.error("(file)",
                          "objects: expected an array of objects, got " + jsonKind(*objs));
            } else {
                for (std::size_t i = 0; i < objs->size(); ++i)
                    buildNode(ctx, (*objs)[i], nullptr, nullptr,
                              "objects[" + std::to_string(i) + "]");
            }
        }
        // Works on the references and bindings queued in ctx, so it comes after the last root
        // object is built.
        resolveAll(ctx);
        std::set<std::string> done;
        checkUsedTemplates(state, ctx, done);
        return report.errors.size() == before;
    }
};

SceneLoader::SceneLoader(std::string dataDir)
    : dataDir_(std::move(dataDir)), impl_(std::make_unique<Impl>()) {
    impl_->state.dataDir = dataDir_;
}

SceneLoader::~SceneLoader() = default;

bool SceneLoader::build(Scene& into, const SceneEntry& entry, std::string& error) {
    const std::string shown = "scenes/" + entry.file;
    json doc;
    if (readDataJson(impl_->state.dataDir, "scenes", entry.file, JsonFile::Scene, doc, error) !=
        FileRead::Ok)
        return false;
    return buildFromJson(into, doc, shown, error);
}

bool SceneLoader::buildFromJson(Scene& into, const json& doc, const std::string& file,
                                std::string& error) {
    BuildReport report;
    if (impl_->buildDoc(into, doc, file, report, true)) return true;
    // The first line stands for the whole report: of three lines the caller gets the first,
    // followed by "(and 2 more)".
    error = report.errors.empty() ? file + ": the scene could not be built" : report.errors.front();
    if (report.errors.size() > 1)
        error += " (and " + std::to_string(report.errors.size() - 1) + " more)";
    return false;
}

bool SceneLoader::buildReport(Scene& into, const json& doc, const std::string& file,
                              BuildReport& report) {
    // Prototypes are off because a clone does not pass through the part reader, which is what
    // notes asset names and text keys in the report.
    return impl_->buildDoc(into, doc, file, report, false);
}

bool SceneLoader::checkTemplateFile(Scene& scratch, const json& doc, const std::string& file,
                                    BuildReport& report) {
    const std::size_t before = report.errors.size();
    if (!doc.is_object()) {
        report.errors.push_back(file + ": (file): expected {\"templates\": {...}}");
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "include" && it.key() != "templates" && !isComment(it.key()))
            report.errors.push_back(file + ": (file): " + it.key() + ": unknown key");
    auto table = std::make_shared<TemplateTable>();
    std::set<std::string> visiting{file};
    readTemplates(impl_->state, doc, file, *table, report, visiting, true);
    Context ctx{impl_->state, scratch, file, table, report};
    // Queues just the templates whose recorded origin is this file, so a definition that came from
    // elsewhere is not checked on its account.
    if (const auto t = doc.find("templates"); t != doc.end() && t->is_object())
        for (auto it = t->begin(); it != t->end(); ++it)
            if (table->defs.count(it.key()) && table->origin[it.key()] == file)
                ctx.usedTemplates.push_back(it.key());
    std::set<std::string> done;
    checkUsedTemplates(impl_->state, ctx, done);
    return report.errors.size() == before;
}

// On failure `out` still receives the entries read before the broken one, so look at the return
// value first.
bool SceneLoader::materials(std::map<std::string, FrictionMaterial>& out, std::string& error) {
    impl_->state.readMaterials();
    error = impl_->state.materialsError;
    out = impl_->state.materials;
    return error.empty();
}

std::shared_ptr<Object> SceneLoader::instantiate(Scene& into, const Template& t, Vec3 p) {
    assert(!t.empty());
    if (t.empty()) return nullptr;
    std::shared_ptr<const TemplateTable> table;
    // The owner is found by the address of the tree, and the name must still lead to that same
    // tree in its table. If either test fails, a table holding just this template is made below.
    const auto owner = impl_->state.owners.find(t.data.get());
    if (owner != impl_->state.owners.end()) {
        const auto& known = owner->second.table;
        const auto def = known->defs.find(t.name);
        if (def != known->defs.end() && def->second == t.data) table = known;
    }
    std::string file = into.file.empty() ? into.name() : into.file;
    if (table) {
        const auto origin = table->origin.find(t.name);
        if (origin != table->origin.end()) file = origin->second;
    } else {
        // A template made by code rather than read from a file: it stands alone.
        auto own = std::make_shared<TemplateTable>();
        own->defs[t.name] = t.data;
        own->origin[t.name] = file;
        table = own;
    }
    BuildReport report;
    Context ctx{impl_->state, into, file, table, report};
    ctx.usePrototypes = true;
    Object* root = buildNode(ctx, json{{"template", t.name}}, nullptr, nullptr, t.name);
    // The next copy, at another moment, is cloned from this one.
    keepPrototype(ctx, t.name);
    // keepPrototype has to come before this, since it reads the references and bindings as they
    // stand in the queues.
    resolveAll(ctx);
    if (!report.errors.empty() || !root) {
        for (const auto& line : report.errors)
            into.game().log().write("cannot copy template: " + line);
        if (root) into.destroy(*root);
        return nullptr;
    }
    // The template's own root position and rotation give way to `p` and zero; its scale stays.
    root->setLocalRotation(0);
    root->setLocalPosition(p);
    return into.shared(*root);
}

}  // namespace tf
