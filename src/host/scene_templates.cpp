// Template trees: a copy is its template's tree with the instance's keys (and overrides)
// put over it; include files give a build the templates of other files.
#include <algorithm>

#include "host/data_folder.h"
#include "host/scene_build.h"

namespace tf::loading {

namespace {

/// Objects merge key by key; anything else is replaced.
void mergeInto(json& base, const json& over) {
    if (!base.is_object() || !over.is_object()) {
        base = over;
        return;
    }
    for (auto it = over.begin(); it != over.end(); ++it) {
        auto b = base.find(it.key());
        if (b != base.end() && b->is_object() && it->is_object())
            mergeInto(*b, *it);
        else
            base[it.key()] = *it;
    }
}

/// The name a node will have: its own, or that of the template it copies.
std::string nodeName(const json& node, const TemplateTable& table, int depth = 0) {
    if (!node.is_object() || depth > kMaxTemplateDepth) return {};
    if (const auto n = node.find("name"); n != node.end() && n->is_string())
        return n->get<std::string>();
    if (const auto t = node.find("template"); t != node.end() && t->is_string()) {
        const auto d = table.defs.find(t->get<std::string>());
        if (d != table.defs.end()) return nodeName(*d->second, table, depth + 1);
    }
    return {};
}

void applyInstance(json& base, const json& over, Context& ctx, const std::string& where);

/// Components of an instance merge into the template's component of the same type
/// (the first one not yet merged); other types are added.
void mergeComponents(json& base, const json& over, Context& ctx, const std::string& where) {
    if (!over.is_array()) {
        ctx.error(where, "object.components: expected an array, got " + jsonKind(over));
        return;
    }
    if (!base.is_array()) base = json::array();
    std::set<std::size_t> merged;
    for (const json& c : over) {
        bool done = false;
        if (c.is_object() && c.contains("type") && c["type"].is_string()) {
            for (std::size_t i = 0; i < base.size() && !done; ++i) {
                if (merged.count(i) || !base[i].is_object() ||
                    base[i].value("type", "") != c["type"])
                    continue;
                mergeInto(base[i], c);
                merged.insert(i);
                done = true;
            }
        }
        if (!done) base.push_back(c);
    }
}

/// Applies `over` to the descendant of `node` at `path` (names through the hierarchy).
void overrideChild(json& node, const std::string& path, const json& over, Context& ctx,
                   const std::string& where) {
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    // A child that is itself a copy gets the rest of the path as its own override.
    if (node.contains("template") && !node.contains("children")) {
        json wrap = {{"overrides", {{path, over}}}};
        applyInstance(node, wrap, ctx, where);
        return;
    }
    auto children = node.find("children");
    if (children != node.end() && children->is_array()) {
        for (json& c : *children) {
            if (nodeName(c, *ctx.table) != head) continue;
            if (rest.empty())
                applyInstance(c, over, ctx, where);
            else
                overrideChild(c, rest, over, ctx, where);
            return;
        }
    }
    if (node.contains("template")) {
        json wrap = {{"overrides", {{path, over}}}};
        applyInstance(node, wrap, ctx, where);
        return;
    }
    ctx.error(where, "object.overrides: the template has no child \"" + head + "\"");
}

/// Puts the keys of an instance (or of one override) over a copy of the template.
void applyInstance(json& base, const json& over, Context& ctx, const std::string& where) {
    if (!over.is_object()) {
        ctx.error(where, "object.overrides: expected an object, got " + jsonKind(over));
        return;
    }
    if (base.contains("template")) {
        // Not expanded yet (a child copy): its own keys go over its template later,
        // so merging here keeps the order "template, then instance, then override".
        for (auto it = over.begin(); it != over.end(); ++it) {
            const std::string& k = it.key();
            if (k == "template") continue;
            if (k == "components") {
                mergeComponents(base["components"], *it, ctx, where);
            } else if (k == "children") {
                if (!base.contains("children")) base["children"] = json::array();
                if (it->is_array() && base["children"].is_array())
                    for (const json& c : *it) base["children"].push_back(c);
            } else if (k == "overrides") {
                if (!it->is_object()) {
                    ctx.error(where, "object.overrides: expected an object, got " + jsonKind(*it));
                    continue;
                }
                json& mine = base["overrides"];
                if (!mine.is_object()) mine = json::object();
                for (auto o = it->begin(); o != it->end(); ++o) {
                    if (mine.contains(o.key()))
                        mergeInto(mine[o.key()], *o);
                    else
                        mine[o.key()] = *o;
                }
            } else {
                mergeInto(base[k], *it);
            }
        }
        return;
    }
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& k = it.key();
        if (k == "template") continue;
        if (k == "components") {
            mergeComponents(base["components"], *it, ctx, where);
        } else if (k == "children") {
            if (!it->is_array()) {
                ctx.error(where, "object.children: expected an array, got " + jsonKind(*it));
                continue;
            }
            if (!base.contains("children")) base["children"] = json::array();
            for (const json& c : *it) base["children"].push_back(c);
        } else if (k == "overrides") {
            if (!it->is_object()) {
                ctx.error(where, "object.overrides: expected an object, got " + jsonKind(*it));
                continue;
            }
            for (auto o = it->begin(); o != it->end(); ++o)
                overrideChild(base, o.key(), *o, ctx, where);
        } else {
            auto b = base.find(k);
            if (b != base.end() && b->is_object() && it->is_object())
                mergeInto(*b, *it);
            else
                base[k] = *it;
        }
    }
}

}  // namespace

/// Resolves a "template" key: the template's tree with the instance's keys over it.
/// `isCopy` tells that the node is the root of a copy ("./" paths start there).
/// `chain` gets the names of the templates copied (the instance's and those its template
/// is an instance of). Only called for nodes that have a "template" key.
bool expand(const json& raw, Context& ctx, const std::string& where, int depth, json& out,
            bool& isCopy, std::vector<std::string>& chain) {
    const auto t = raw.find("template");
    if (t == raw.end()) {
        out = raw;
        return true;
    }
    if (!t->is_string()) {
        ctx.error(where, "object.template: expected a template name, got " + jsonKind(*t));
        return false;
    }
    const std::string name = t->get<std::string>();
    const auto def = ctx.table->defs.find(name);
    if (def == ctx.table->defs.end()) {
        if (!ctx.table->incomplete)
            ctx.error(where, "object.template: unknown template \"" + name + "\"");
        return false;
    }
    if (depth > kMaxTemplateDepth) {
        ctx.error(where,
                  "object.template: templates nest too deep (instances of instances more "
                  "than " +
                      std::to_string(kMaxTemplateDepth) + " levels; does \"" + name +
                      "\" copy itself?)");
        return false;
    }
    if (std::find(ctx.expanding.begin(), ctx.expanding.end(), name) != ctx.expanding.end()) {
        ctx.error(where, "object.template: \"" + name + "\" contains a copy of itself");
        return false;
    }
    chain.push_back(name);
    json base;
    bool inner = false;
    if (!def->second->is_object()) {
        ctx.error(where, "object.template: \"" + name + "\" is not an object");
        return false;
    }
    // A copy in the scene takes its template's tree as expanded for the first copy. Only
    // the check against the templates around this node depends on where the copy is. A
    // template that copies no other is its own tree already: keeping it would only copy it.
    const bool keep = depth == 0 && def->second->contains("template");
    const auto known = keep ? ctx.table->expanded.find(name) : ctx.table->expanded.end();
    if (known != ctx.table->expanded.end()) {
        for (const std::string& n : known->second.chain)
            if (std::find(ctx.expanding.begin(), ctx.expanding.end(), n) != ctx.expanding.end()) {
                ctx.error(where, "object.template: \"" + n + "\" contains a copy of itself");
                return false;
            }
        chain.insert(chain.end(), known->second.chain.begin(), known->second.chain.end());
        base = known->second.tree;
    } else {
        const std::size_t errorsBefore = ctx.report.errors.size();
        const std::size_t chainBefore = chain.size();
        if (!expand(*def->second, ctx, where, depth + 1, base, inner, chain)) return false;
        if (keep && ctx.report.errors.size() == errorsBefore)
            ctx.table->expanded[name] = TemplateTable::Expanded{
                base, std::vector<std::string>(chain.begin() + chainBefore, chain.end())};
    }
    applyInstance(base, raw, ctx, where);
    base.erase("template");
    base.erase("overrides");
    out = std::move(base);
    isCopy = true;
    return true;
}

/// Reads "include" and "templates" of a scene or template file into `table`.
void readTemplates(LoaderState& state, const json& doc, const std::string& file,
                   TemplateTable& table, BuildReport& report, std::set<std::string>& visiting,
                   bool own) {
    if (const auto inc = doc.find("include"); inc != doc.end()) {
        if (!inc->is_array()) {
            report.errors.push_back(file + ": (file): include: expected an array of file names");
        } else {
            for (std::size_t i = 0; i < inc->size(); ++i) {
                const json& e = (*inc)[i];
                const std::string where = file + ": (file): include[" + std::to_string(i) + "]: ";
                if (!e.is_string()) {
                    report.errors.push_back(where + "expected a file name under scenes/");
                    continue;
                }
                const std::string rel = e.get<std::string>();
                const std::string shown = "scenes/" + rel;
                if (visiting.count(shown)) continue;  // included twice or in a circle
                json inner;
                std::string path, err;
                // A name that leads out of the data folder is this line's fault; one the
                // system refuses (too long ...) is no file.
                const FileRead found = locateDataFile(state.dataDir, "scenes", rel, path, err);
                if (found == FileRead::Refused) {
                    report.errors.push_back(where + err);
                    table.incomplete = true;
                    continue;
                }
                const FileRead read =
                    found == FileRead::Ok
                        ? readDataJson(state.dataDir, "scenes", rel, JsonFile::Scene, inner, err)
                        : FileRead::Missing;
                if (read == FileRead::Missing) {
                    report.errors.push_back(where + "no file " + shown);
                    table.incomplete = true;
                    continue;
                }
                if (read != FileRead::Ok) {
                    report.errors.push_back(err);
                    table.incomplete = true;
                    continue;
                }
                if (!inner.is_object()) {
                    report.errors.push_back(shown + ": (file): expected {\"templates\": {...}}");
                    table.incomplete = true;
                    continue;
                }
                for (auto it = inner.begin(); it != inner.end(); ++it)
                    if (it.key() != "include" && it.key() != "templates" && !isComment(it.key()))
                        report.errors.push_back(shown + ": (file): " + it.key() + ": unknown key");
                visiting.insert(shown);
                readTemplates(state, inner, shown, table, report, visiting, false);
            }
        }
    }
    const auto t = doc.find("templates");
    if (t == doc.end()) return;
    if (!t->is_object()) {
        report.errors.push_back(file +
                                ": (file): templates: expected an object of name → template");
        return;
    }
    for (auto it = t->begin(); it != t->end(); ++it) {
        if (isComment(it.key())) continue;
        if (!it->is_object()) {
            report.errors.push_back(file + ": " + it.key() + ": expected a template object, got " +
                                    jsonKind(*it));
            continue;
        }
        const auto known = table.origin.find(it.key());
        // A scene's own template replaces an included one of the same name.
        if (known != table.origin.end() && !own) {
            report.errors.push_back(file + ": " + it.key() + ": template defined twice (also in " +
                                    known->second + ")");
            continue;
        }
        table.defs[it.key()] = std::make_shared<const json>(*it);
        table.origin[it.key()] = file;
    }
}

}  // namespace tf::loading
