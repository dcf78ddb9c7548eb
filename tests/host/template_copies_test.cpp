// Copies of a template made from its prototype (the second copy on) against copies built
// from scene data one by one, as `buildReport` builds them: every object, key, part,
// component field and reference the same, every error line still there.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "host/animator.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/sprite.h"
#include "host/widgets.h"
#include "support/fixture.h"
#include "support/loader_probe.h"

namespace tf {

namespace {

using json = nlohmann::json;
using testing::Fixture;

json vec(Vec2 v) {
    return {v.x, v.y};
}
json vec(Vec3 v) {
    return {v.x, v.y, v.z};
}
json colour(Color c) {
    return {c.r, c.g, c.b, c.a};
}
// An unset reference becomes null and a set one the path of its object. Paths are used because the
// two sides of a comparison are built in separate scenes, where the object addresses differ even
// when the structure is the same.
json refText(const RefBase& r) {
    return r.object() ? json(r.object()->path()) : json(nullptr);
}

/// Every field value of a component, references as the paths they point at.
class FieldList : public FieldVisitor {
public:
    // The json passed in is written through a reference, so it has to outlive the visitor. It may
    // start as an empty object, and each field adds one key.
    explicit FieldList(json& out) : out_(out) {}
    void field(const char* n, bool& v, FieldUse) override { out_[n] = v; }
    void field(const char* n, int& v, FieldUse) override { out_[n] = v; }
    void field(const char* n, float& v, FieldUse) override { out_[n] = v; }
    void field(const char* n, std::string& v, FieldUse) override { out_[n] = v; }
    void field(const char* n, Vec2& v, FieldUse) override { out_[n] = vec(v); }
    void field(const char* n, Vec3& v, FieldUse) override { out_[n] = vec(v); }
    void field(const char* n, Color& v, FieldUse) override { out_[n] = colour(v); }
    void field(const char* n, SpriteName& v, FieldUse) override { out_[n] = v.name; }
    void field(const char* n, ClipName& v, FieldUse) override { out_[n] = v.name; }
    void field(const char* n, FrictionMaterial& v, FieldUse) override {
        out_[n] = {v.name, v.friction, v.bounciness};
    }
    void field(const char* n, Template& v, FieldUse) override {
        out_[n] = {v.name, v.data != nullptr};
    }
    // An empty list adds no key at all, while the first push_back turns a missing key into an
    // array. An empty and a filled list therefore still compare as different.
    void field(const char* n, std::vector<SpriteName>& v, FieldUse) override {
        for (const auto& s : v) out_[n].push_back(s.name);
    }
    void field(const char* n, std::vector<ClipName>& v, FieldUse) override {
        for (const auto& s : v) out_[n].push_back(s.name);
    }
    void field(const char* n, std::vector<float>& v, FieldUse) override { out_[n] = v; }
    void ref(const char* n, RefBase& v, const char*, FieldUse) override {
        out_[n] = {refText(v), v.label()};
    }
    // The array is set before the loop so that an empty list shows as [] rather than as a missing
    // key. Each entry is a pair of path and label, so two references that lead nowhere can still
    // be told apart by their labels.
    void refs(const char* n, RefList v, const char*, FieldUse) override {
        out_[n] = json::array();
        for (std::size_t i = 0; i < v.size(); ++i)
            out_[n].push_back({refText(v.at(i)), v.at(i).label()});
    }

private:
    json& out_;
};

// Bindings keep their order. The target is listed as the binding stores it, not as the object it
// leads to; where a click really arrives is checked by the click in CopiesAtRunTimeAreAlike.
json bindings(const std::vector<Binding>& list) {
    json out = json::array();
    for (const Binding& b : list) out.push_back({b.target, b.component, b.operation, b.arg});
    return out;
}

/// An object as scene data can make it: its own keys, every host part, every component.
json listing(const Object& o) {
    // A list of pairs that each start with a string becomes a JSON object, and nlohmann::json
    // keeps its keys sorted, so the dumped text does not depend on the order in which parts are
    // added below. Children are not nested here: a scene's listing gives each object its own
    // entry, tied to its parent by the path.
    json j = {{"path", o.path()},
              {"tag", o.tag},
              {"layer", o.layer},
              {"active", o.activeSelf()},
              {"position", vec(o.localPosition())},
              {"scale", vec(o.localScale())},
              {"rotation", o.localRotation()},
              {"sortOrder", o.sortOrder},
              {"parallax", o.parallax}};
    // A part the object lacks leaves its key out, here and in the checks below, so a copy that
    // loses or gains a part differs from the expected listing.
    if (const Body* b = o.body())
        j["body"] = {static_cast<int>(b->type), b->mass,           b->fixedRotation,  b->bullet,
                     b->linearDamping,          b->gravityScale(), vec(b->velocity())};
    // Colliders are appended in the object's own order, so the same shapes in another order count
    // as a difference.
    for (const auto& c : o.colliders()) {
        json points = json::array();
        for (Vec2 p : c->points) points.push_back(vec(p));
        j["colliders"].push_back({static_cast<int>(c->shape), vec(c->size), c->radius, points,
                                  c->isTrigger, c->enabled(), vec(c->offset()), c->material().name,
                                  c->material().friction});
    }
    if (const SpriteRenderer* s = o.sprite())
        j["sprite"] = {s->sprite.name, colour(s->color), s->enabled, s->flipX, vec(s->size)};
    if (const Animator* a = o.animator()) j["animator"] = {a->enabled, a->controllerName};
    if (const AudioSource* a = o.audio())
        j["audio"] = {a->clip.name, a->volume(), a->loop, a->playOnAwake};
    if (const Button* b = o.button())
        j["button"] = {b->interactable,     b->slideIn,        b->draggable,
                       b->holdKeys.size(),  b->axis,           bindings(b->onClick),
                       bindings(b->onDown), bindings(b->onUp), bindings(b->onDrag)};
    if (const TextLabel* t = o.text())
        j["text"] = {t->text, t->key, t->enabled, colour(t->color), t->fontSize};
    if (const Image* im = o.image()) j["image"] = {im->sprite.name, im->enabled, colour(im->color)};
    if (const UiRect* u = o.ui())
        j["ui"] = {vec(u->anchor), vec(u->offset), vec(u->size), u->fill, u->touchOnly, u->modal};
    if (const Camera* c = o.camera())
        j["camera"] = {c->orthoSize,         c->aspect, colour(c->background), c->darkness,
                       colour(c->darkColor), c->main};
    if (const Light* l = o.light())
        j["light"] = {l->radius, colour(l->color), l->strength, l->enabled};
    for (const auto& c : o.components()) {
        json fields = json::object();
        // The component describes itself to the visitor, which writes into `fields`. A fresh
        // object for each component keeps two components of one type, such as the two probes on
        // Monster, from overwriting each other's keys.
        FieldList list(fields);
        Fields f(list);
        c->describe(f);
        j["components"].push_back({c->typeName(), c->enabled(), fields});
    }
    return j;
}

/// Every object of the scene in the order it was made.
json listing(const Scene& s) {
    // The order matters: the tests compare two listings index by index, so an object made too
    // early or too late shows up even if its content is right.
    json out = json::array();
    for (const auto& o : s.objects()) out.push_back(listing(*o));
    return out;
}

/// The scene built copy by copy from its data (the way `--check` builds it).
json fromData(Fixture& f, const json& doc, std::vector<std::string>* errors = nullptr) {
    // The scene lives only until this function returns. The listing holds plain values and paths,
    // so it stays usable afterwards, and the scene for the other side can be built in the same
    // game.
    Scene s(f.game(), -1, "test");
    BuildReport report;
    // The report collects its errors as a list of separate lines, unlike the load in `asLoaded`,
    // which hands back a single string. BrokenCopies relies on having both forms.
    f.loader().buildReport(s, doc, "test", report);
    if (errors) *errors = report.errors;
    return listing(s);
}

/// The scene as a game load builds it (copies from prototypes), and its error line.
json asLoaded(Fixture& f, const json& doc, std::string* error = nullptr) {
    Scene s(f.game(), -1, "test");
    std::string err;
    f.loader().buildFromJson(s, doc, "test", err);
    if (error) *error = err;
    return listing(s);
}

struct CopyCase {
    const char* what;
    // A comma-separated run of objects without the outer brackets, since `sceneWith` puts it into
    // the array after Ground.
    const char* scene;
};
// gtest finds this by the type of its argument, so it has to stay in the namespace of CopyCase.
// Without it a failure would print the raw bytes of the struct instead of the case's description.
void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.what;
}

// Monster sets a wide range of what `listing` records: host parts, several collider shapes, and a
// probe with fields of many types. Its references point inside the copy ("./zone", "./holder/h2"),
// at the copy itself (".") and out of it ("Ground"), because a copy made from a prototype has to
// treat these differently. Nesting goes two ways: Monster holds a Spark as a child, and Strong is
// itself a copy of Monster that overrides the tag of its zone.
const char* kTemplates = R"({
  "Spark": {"name": "Spark", "layer": 3, "sprite": {"sprite": "fx/spark", "flipX": true}},
  "Fire": {"name": "Fire", "tag": "fire"},
  "Monster": {"name": "Monster", "tag": "enemy", "layer": 10, "position": [1, 2, 3],
    "scale": [2, 2], "rotation": 15, "sortOrder": 2, "parallax": 0.5,
    "body": {"type": "kinematic", "mass": 2, "gravityScale": 0.5, "velocity": [1, -1],
             "fixedRotation": true, "bullet": true, "linearDamping": 0.25},
    "colliders": [{"shape": "capsule", "size": [1, 2], "offset": [0, 0.5], "material": "ice"},
                  {"shape": "circle", "radius": 0.25, "trigger": true, "enabled": false},
                  {"shape": "polygon", "points": [[0, 0], [1, 0], [0, 1]]}],
    "animator": {"controller": "hero", "enabled": false},
    "audio": {"clip": "sfx/jump", "volume": 0.5, "loop": true, "playOnStart": true},
    "light": {"radius": 2, "color": [1, 0, 0], "strength": 0.5, "enabled": false},
    "components": [
      {"type": "loaderprobe", "enabled": false, "flag": true, "count": 3, "speed": 2.5,
       "label": "hi", "v2": [1, 2], "v3": [1, 2, 3], "tint": [0, 0, 1, 0.5],
       "pic": "ui/star_1", "sound": "sfx/hit", "mat": "noFriction", "fire": "Fire",
       "pics": ["a", null], "sounds": ["c"], "nums": [0.5, 1],
       "target": "./zone", "targetBody": ".", "hearts": ["./holder/h2", null, "Ground"]},
      {"type": "loaderprobe", "target": null, "hearts": []}],
    "children": [
      {"name": "zone", "active": false, "colliders": [{"trigger": true}],
       "components": [{"type": "loaderprobe", "target": "Ground", "targetBody": "Ground"}]},
      {"name": "holder", "position": [0, 1.8, 0], "children": [
        {"name": "h1", "image": {"sprite": "ui/heart", "enabled": false}},
        {"name": "h2", "camera": {"orthoSize": 3, "main": false, "darkness": 0.5}}]},
      {"template": "Spark", "name": "spark", "overrides": {}},
      {"name": "Canvas", "ui": {"anchor": [0, 1], "size": [50, 20], "modal": true},
       "text": {"text": "Hi", "fontSize": 20},
       "button": {"slideIn": true, "axis": -1, "holdKey": "Space",
         "onClick": [{"target": ".", "component": "loaderprobe", "operation": "poke", "arg": 2}],
         "onDown": [{"target": "./zone", "component": "loaderprobe", "operation": "poke"}],
         "onUp": [{"target": "Ground", "component": "loaderprobe", "operation": "poke"}]}}]},
  "Strong": {"template": "Monster", "name": "Strong", "layer": 11,
    "overrides": {"zone": {"tag": "wide"}}}
})";

// Ground is in each scene because Monster refers to it by name from its probes, and its onUp
// binding pokes the probe there. Without Ground those names would lead nowhere and the cases would
// no longer be free of errors.
std::string sceneWith(const std::string& objects) {
    return std::string(R"({"templates": )") + kTemplates + R"(, "objects": [
      {"name": "Ground", "body": {"type": "static"}, "components": [{"type": "loaderprobe"}]},
      )" + objects +
           "]}";
}

// Each case repeats a template, since a single copy would never use the prototype. In the third
// case M2 has overrides and M3 adds a sprite, both between plain copies, so M4 must show neither
// the tag "other" nor the sprite "x". In the last case the first Spark stands alone and the second
// arrives inside a Monster, so one prototype has to serve both places.
const CopyCase kCopyCases[] = {
    {"copies that set only the root's keys",
     R"({"template": "Monster", "name": "M1", "position": [10, 0, 0]},
        {"template": "Monster", "name": "M2", "position": [20, 1], "layer": 12, "tag": "boss",
         "active": false, "scale": [-1, 1, 1], "rotation": -30, "sortOrder": 5, "parallax": 1},
        {"template": "Monster", "_note": "a designer's comment"},
        {"template": "Monster", "name": "M4"})"},
    {"a template that copies another",
     R"({"template": "Strong", "name": "S1"}, {"template": "Strong", "name": "S2", "layer": 1},
        {"template": "Monster", "name": "M1"}, {"template": "Strong"})"},
    {"copies under a plain object and one with overrides between them",
     R"({"name": "Enemies", "children": [
          {"template": "Monster", "name": "M1"},
          {"template": "Monster", "name": "M2", "overrides": {"zone": {"tag": "other"}}},
          {"template": "Monster", "name": "M3", "sprite": {"sprite": "x"}},
          {"template": "Monster", "name": "M4"}]})"},
    {"a template used inside another and on its own",
     R"({"template": "Spark"}, {"template": "Monster"}, {"template": "Spark", "name": "s2"},
        {"template": "Monster", "name": "M2"}, {"template": "Spark", "position": [1, 1]})"},
};

class CopiesFromPrototypes : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopiesFromPrototypes, AreTheCopiesBuiltFromData) {
    Fixture f;
    const json doc = json::parse(sceneWith(GetParam().scene));
    std::vector<std::string> errors;
    const json expected = fromData(f, doc, &errors);
    // The data itself has to be free of errors first; otherwise both sides could agree on a scene
    // that was only partly built.
    EXPECT_EQ(errors, std::vector<std::string>{});
    std::string error;
    const json loaded = asLoaded(f, doc, &error);
    EXPECT_EQ(error, "");
    // This has to stop the test, because the loop indexes both listings by the size of the
    // expected one.
    ASSERT_EQ(loaded.size(), expected.size());
    // Comparing object by object names the one that differs, and the indented dump spans several
    // lines, so gtest can show the differing lines rather than two whole scenes.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(loaded[i].dump(1), expected[i].dump(1)) << "object " << i;
}

// Test names allow no spaces, so the index stands in for the description, which PrintTo supplies
// on a failure.
INSTANTIATE_TEST_SUITE_P(Cases, CopiesFromPrototypes, ::testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::to_string(info.index); });

struct BrokenCopyCase {
    const char* what;
    // A complete JSON object, whereas `objects` below is again a run of objects without brackets.
    const char* templates;
    const char* objects;
};
void PrintTo(const BrokenCopyCase& c, std::ostream* os) {
    *os << c.what;
}

// In most cases the fault sits in the template, so each of the three copies has to report it
// again, including those that are not built from data. The fourth case turns this round: the
// template and its first copy are sound, and the faults are in the keys that the three later
// copies set themselves.
const BrokenCopyCase kBrokenCopies[] = {
    {"a reference inside the copy to nothing",
     R"({"T": {"name": "T", "components": [{"type": "loaderprobe", "target": "./nope"}]}})",
     R"({"template": "T", "name": "a"}, {"template": "T", "name": "b"}, {"template": "T"})"},
    {"a reference out of the copy to nothing",
     R"({"T": {"name": "T", "children": [{"name": "c",
          "components": [{"type": "loaderprobe", "hearts": [null, "Nobody"]}]}]}})",
     R"({"template": "T", "name": "a"}, {"template": "T", "name": "b"}, {"template": "T"})"},
    {"a binding out of the copy to nothing",
     R"({"T": {"name": "T", "button": {"onClick": [
          {"target": "Nobody", "component": "loaderprobe", "operation": "poke"}]}}})",
     R"({"template": "T", "name": "a"}, {"template": "T", "name": "b"}, {"template": "T"})"},
    {"a clean template whose later copies set broken keys",
     R"({"T": {"name": "T", "children": [{"name": "c"}]}})",
     R"({"template": "T", "name": "a"}, {"template": "T", "name": "b", "layer": 40},
        {"template": "T", "name": "", "position": "here", "scale": [1]},
        {"template": "T", "name": "d", "rotation": "left"})"},
    {"a broken template",
     R"({"T": {"name": "T", "layer": 99, "components": [{"type": "nosuchthing"}]}})",
     R"({"template": "T", "name": "a"}, {"template": "T", "name": "b"}, {"template": "T"})"},
};

class BrokenCopies : public ::testing::TestWithParam<BrokenCopyCase> {};

TEST_P(BrokenCopies, ReportEveryLineOfEveryCopy) {
    Fixture f;
    const json doc = json::parse(std::string(R"({"templates": )") + GetParam().templates +
                                 R"(, "objects": [)" + GetParam().objects + "]}");
    std::vector<std::string> errors;
    fromData(f, doc, &errors);
    // Three is the lowest count that fits all cases: either three copies of a faulty template, or
    // a sound copy followed by three faulty ones. It also ensures that there is a first line to
    // compare and that the "more" suffix applies.
    ASSERT_GE(errors.size(), 3u) << "one line per copy at least";
    std::string error;
    asLoaded(f, doc, &error);
    // The load reports the first line and the number of the others: three errors give the first
    // one followed by " (and 2 more)". A later copy that lost its error line would change that
    // number, so the count is checked along with the first text.
    EXPECT_EQ(error, errors.front() + " (and " + std::to_string(errors.size() - 1) + " more)");
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenCopies, ::testing::ValuesIn(kBrokenCopies),
                         [](const auto& info) { return std::to_string(info.index); });

// The parameterised tests run under the prefix "Cases/", so plain tests can share the suite name
// without a clash.
TEST(CopiesFromPrototypes, CopiesAtRunTimeAreAlike) {
    Fixture f;
    f.load(sceneWith(
        R"({"name": "Gun", "components": [{"type": "loaderprobe", "fire": "Monster"}]})"));
    // The template is taken from the field of a loaded component, the way game code would hold it,
    // and the reference is valid as long as Gun exists.
    const Template& t = f.comp<loaderprobe>("Gun").fire;
    std::vector<Ref<Object>> copies;
    for (int i = 0; i < 3; ++i) copies.push_back(f.scene().instantiate(t, {1.0f * i, 0, 0}));
    const auto subtree = [](Object& root) {
        json out = json::array();
        // A lambda cannot name itself, so it receives itself as `self`. The explicit return type
        // is needed because the recursive call comes before the type could be deduced.
        const auto walk = [&out](const auto& self, Object& o) -> void {
            json j = listing(o);
            j.erase("position");  // each copy stands where it was asked for
            out.push_back(j);
            for (Object* c : o.children()) self(self, *c);
        };
        walk(walk, root);
        return out.dump(1);
    };
    // The checks below use all three copies, so an empty one has to end the test here.
    ASSERT_TRUE(copies[0] && copies[1] && copies[2]);
    // The position asked for replaces the template's own [1, 2, 3]; with i = 1 it is (1, 0, 0).
    EXPECT_EQ(copies[1]->position(), (Vec3{1, 0, 0}));
    // The probe's "./zone" is the first child in the template, so each copy has to point at its
    // own. This compares objects rather than paths, since the zones of all three copies share one
    // path and a reference into the wrong copy would look the same in the listing.
    EXPECT_EQ(copies[1]->get<loaderprobe>()->target.get(), copies[1]->child(0));
    // Every copy has the same name: references and bindings find their own by place.
    std::string first = subtree(*copies[0]);
    EXPECT_EQ(subtree(*copies[1]), first);
    EXPECT_EQ(subtree(*copies[2]), first);
    // The path fits all three copies, and the click is expected to land on the first.
    f.click("Monster/Canvas");
    f.run(1);
    // The 2 is the arg of the onClick binding, whose "." reaches the root of the copy rather than
    // Canvas, which has no probe. The onDown and onUp bindings poke the probes on zone and Ground,
    // so they add nothing here.
    EXPECT_EQ(copies[0]->get<loaderprobe>()->pokes, 2);
}

TEST(CopiesFromPrototypes, EverySceneOfTheRowBuildsAsFromData) {
    Fixture f;
    // An empty manifest would let the loop pass without testing anything.
    ASSERT_FALSE(f.game().manifest().entries().empty());
    for (const SceneEntry& e : f.game().manifest().entries()) {
        std::ifstream in(std::string(TF_DATA_DIR) + "/scenes/" + e.file);
        // The last two arguments turn exceptions off and let the parser skip comments. A missing
        // or malformed file then gives a discarded value, which the next check reports with the
        // file's name.
        const json doc = json::parse(in, nullptr, false, true);
        ASSERT_FALSE(doc.is_discarded()) << e.file;
        std::vector<std::string> errors;
        const json expected = fromData(f, doc, &errors);
        EXPECT_EQ(errors, std::vector<std::string>{}) << e.file;
        EXPECT_EQ(asLoaded(f, doc).dump(1), expected.dump(1)) << e.file;
    }
}

}  // namespace
}  // namespace tf
