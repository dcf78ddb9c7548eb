// The scene loader: building objects and parts, binding fields through the field list,
// templates with overrides, copies, and the one-line errors of broken scene data.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "host/animator.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/collider.h"
#include "host/registry.h"
#include "host/sprite.h"
#include "host/widgets.h"
#include "support/fixture.h"
#include "support/loader_probe.h"
#include "support/test_component.h"

namespace tf {

/// Needs a reference the scene must give.
class loaderneeds : public Component {
    // Scene snippets name this class in a component's "type" key. The three rows of kBadCases that
    // use it leave its reference unset, set it to null, or aim it at an object without the part.
    TF_COMPONENT(loaderneeds)
public:
    // The scene writes an object's path here and the binding goes on to that object's animator, so
    // a path can lead to a real object and still be refused: "B" without the part gives "B" has no
    // animator.
    Ref<Animator> anim;
    // Required makes an absent key and an explicit null the same error, "required reference is not
    // set", while the scene loads. The string "anim" is both the scene key and the name shown in
    // that error.
    void describe(Fields& f) override { f("anim", anim, FieldUse::Required); }
};
TF_TEST_COMPONENT(loaderneeds);

namespace {

using testing::Fixture;

// One scene sets every part on a few objects, mostly to values that would stand out if a key were
// dropped or went to the wrong member. The checks then read them back through the object's
// accessors.
TEST(LoaderTest, BuildsObjectsWithTheirParts) {
    Fixture f;
    f.load(R"({"objects": [
      {"name": "Hero", "tag": "anakarakter", "layer": 8, "position": [1, 2, 3], "scale": [-1, 2],
       "rotation": 90, "sortOrder": 4, "parallax": 0.25,
       "body": {"type": "kinematic", "mass": 2, "gravityScale": 0.5, "fixedRotation": true, "bullet": true},
       "colliders": [{"shape": "capsule", "size": [1, 2], "offset": [0, 0.5], "material": "ice"},
                     {"shape": "circle", "radius": 0.25, "trigger": true, "enabled": false},
                     {"shape": "polygon", "points": [[0, 0], [1, 0], [0, 1]]}],
       "sprite": {"sprite": "hero/wizard_idle_0", "color": [1, 0.5, 0.25], "enabled": false},
       "animator": {"controller": "hero", "enabled": false},
       "audio": {"clip": "sfx/jump", "volume": 0.5, "loop": true, "playOnStart": true},
       "children": [{"name": "kod4", "active": false, "colliders": [{"trigger": true}]}]},
      {"name": "Canvas", "children": [
        {"name": "Label", "text": {"text": "Waiting.", "fontSize": 20}, "ui": {"anchor": [0, 1], "size": [50, 20]}},
        {"name": "Star", "image": {"sprite": "ui/star_0", "enabled": false}}]},
      {"name": "Main Camera", "camera": {"orthoSize": 7}}
    ]})");
    Object& hero = f.obj("Hero");
    EXPECT_EQ(hero.tag, "anakarakter");
    EXPECT_EQ(hero.layer, 8);
    EXPECT_EQ(hero.localPosition(), (Vec3{1, 2, 3}));
    // The scene gives two numbers, [-1, 2], and z is filled with 1. A z left at 0 would flatten
    // the object.
    EXPECT_EQ(hero.localScale(), (Vec3{-1, 2, 1}));
    // No key sets the facing. It follows the negative x scale.
    EXPECT_EQ(hero.facing(), -1);
    EXPECT_FLOAT_EQ(hero.localRotation(), 90);
    EXPECT_EQ(hero.sortOrder, 4);
    EXPECT_FLOAT_EQ(hero.parallax, 0.25f);
    EXPECT_FLOAT_EQ(f.obj("Canvas").parallax, 1) << "the world's own motion by default";
    ASSERT_NE(hero.body(), nullptr);
    EXPECT_EQ(hero.body()->type, BodyType::Kinematic);
    EXPECT_FLOAT_EQ(hero.body()->mass, 2);
    EXPECT_FLOAT_EQ(hero.body()->gravityScale(), 0.5f);
    EXPECT_TRUE(hero.body()->fixedRotation);
    EXPECT_TRUE(hero.body()->bullet);
    // ASSERT stops the test here, since the checks below index up to colliders()[2] and would read
    // past the end of a shorter list.
    ASSERT_EQ(hero.colliders().size(), 3u);
    EXPECT_EQ(hero.colliders()[0]->shape, ShapeKind::Capsule);
    EXPECT_EQ(hero.colliders()[0]->offset(), (Vec2{0, 0.5f}));
    EXPECT_EQ(hero.colliders()[0]->material().name, "ice");
    // The scene names only "ice". The 0.02 comes from the material looked up by that name, so this
    // fails if the name is kept but its values are not fetched.
    EXPECT_FLOAT_EQ(hero.colliders()[0]->material().friction, 0.02f);
    EXPECT_TRUE(hero.colliders()[1]->isTrigger);
    // The second collider is switched off yet still counts among the three above: disabled
    // colliders are built and keep their place in the list.
    EXPECT_FALSE(hero.colliders()[1]->enabled());
    EXPECT_EQ(hero.colliders()[2]->points.size(), 3u);
    EXPECT_EQ(hero.sprite()->sprite.name, "hero/wizard_idle_0");
    // A colour of three numbers gets alpha 1, so [1, 0.5, 0.25] becomes {1, 0.5, 0.25, 1}.
    EXPECT_EQ(hero.sprite()->color, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_FALSE(hero.sprite()->enabled);
    EXPECT_EQ(hero.animator()->controllerName, "hero");
    EXPECT_FALSE(hero.animator()->enabled);
    EXPECT_EQ(hero.audio()->clip.name, "sfx/jump");
    EXPECT_FLOAT_EQ(hero.audio()->volume(), 0.5f);
    EXPECT_TRUE(hero.audio()->loop);
    // The scene key is "playOnStart" while the member is playOnAwake. Renaming the member must
    // leave the key in scene files as it is.
    EXPECT_TRUE(hero.audio()->playOnAwake);

    // Paths run from a top-level object down through child names, joined by slashes. An inactive
    // object is found as well, which the next checks rely on.
    Object& kod4 = f.obj("Hero/kod4");
    EXPECT_EQ(kod4.parent(), &hero);
    EXPECT_FALSE(kod4.activeSelf());
    EXPECT_EQ(kod4.body(), nullptr);  // its collider belongs to the hero's body
    EXPECT_EQ(f.obj("Canvas/Label").text()->text, "Waiting.");
    EXPECT_FLOAT_EQ(f.obj("Canvas/Label").text()->fontSize, 20);
    EXPECT_EQ(f.obj("Canvas/Label").ui()->anchor, (Vec2{0, 1}));
    EXPECT_FALSE(f.obj("Canvas/Star").image()->enabled);
    EXPECT_FLOAT_EQ(f.obj("Main Camera").camera()->orthoSize, 7);
}

// The probe has a field of each kind the scene can write, and refers to an object that stands
// after it in the list. References can therefore be resolved only once the objects they name have
// been built, not while the probe's own fields are read.
TEST(LoaderTest, BindsEveryFieldKindAndForwardReferences) {
    Fixture f;
    // "Fire" is a template with no instance in the objects list. The probe's "fire" field names it
    // as something to copy later, so it must be found among the templates and not among the
    // objects.
    f.load(R"({"templates": {"Fire": {"name": "Fire", "tag": "fire"}},
      "objects": [
      {"name": "Probe", "components": [{"type": "loaderprobe", "enabled": false,
        "flag": true, "count": 3, "speed": 2.5, "label": "hi", "v2": [1, 2], "v3": [1, 2, 3],
        "tint": [0, 0, 1, 0.5], "pic": "ui/star_1", "sound": "sfx/hit", "mat": "noFriction",
        "fire": "Fire", "pics": ["a", "b"], "sounds": ["c"], "nums": [0.5, 1],
        "target": "Later/Child", "targetBody": "Later", "hearts": ["Later", null, "Later/Child"]}]},
      {"name": "Later", "body": {}, "children": [{"name": "Child"}]}
    ]})");
    auto& p = f.comp<loaderprobe>("Probe");
    EXPECT_FALSE(p.enabled());
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, 3);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.label, "hi");
    EXPECT_EQ(p.v2, (Vec2{1, 2}));
    EXPECT_EQ(p.v3, (Vec3{1, 2, 3}));
    EXPECT_EQ(p.tint, (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(p.pic.name, "ui/star_1");
    EXPECT_EQ(p.sound.name, "sfx/hit");
    EXPECT_EQ(p.mat.name, "noFriction");
    EXPECT_FLOAT_EQ(p.mat.friction, 0);
    EXPECT_EQ(p.fire.name, "Fire");
    // The name alone could be a copied string. This check asks that the name also led to a real
    // template.
    EXPECT_FALSE(p.fire.empty());
    ASSERT_EQ(p.pics.size(), 2u);
    EXPECT_EQ(p.pics[1].name, "b");
    EXPECT_EQ(p.sounds.size(), 1u);
    EXPECT_EQ(p.nums, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(p.target.get(), &f.obj("Later/Child"));
    // The scene writes the same kind of path as for an object, but the field's type decides what
    // is bound: "Later" here gives its body, and in hearts[0] the object itself. The empty "body":
    // {} in the scene is enough to make that body exist.
    EXPECT_EQ(p.targetBody.get(), f.obj("Later").body());
    // A null in a list keeps its slot. The three entries stay at indices 0, 1 and 2 with an empty
    // reference in the middle, and are not closed up to two.
    ASSERT_EQ(p.hearts.size(), 3u);
    EXPECT_EQ(p.hearts[0].get(), &f.obj("Later"));
    EXPECT_TRUE(p.hearts[1].empty());
    EXPECT_EQ(p.hearts[2].get(), &f.obj("Later/Child"));
    // The scene does not mention this field, so it holds the value it had before binding. A scene
    // that does set it is refused; see the "state field" row in kBadCases.
    EXPECT_EQ(p.hidden, 7);
}

// A binding names a target object, a component on it, an operation and an argument. The two events
// carry different arguments, so the sum tells which of them fired.
TEST(LoaderTest, ButtonBindingsCallOperations) {
    Fixture f;
    f.load(R"({"objects": [
      {"name": "Probe", "components": [{"type": "loaderprobe"}]},
      {"name": "Canvas", "children": [{"name": "Go", "button": {"onClick": [
        {"target": "Probe", "component": "loaderprobe", "operation": "poke", "arg": 2}],
        "onDown": [{"target": "Probe", "component": "loaderprobe", "operation": "poke", "arg": 10}]}}]}
    ]})");
    // One click goes through both the press and the release side of the button, so it must fire
    // onDown as well as onClick.
    f.click("Canvas/Go");
    f.run(1);
    // 10 from onDown plus 2 from onClick. If either fired twice the sum would be 22 or 14, and a
    // lost one would leave 2 or 10.
    EXPECT_EQ(f.comp<loaderprobe>("Probe").pokes, 12);
}

// Two tests load this scene, so a change here touches both. Monster1 takes the template almost as
// it is and serves as the control, while Monster2 changes it at each level: its own keys, a part,
// a component, children by path and an added child. "Hearts" is nested in "Monster" under the new
// name "holder", so paths must use "holder".
const char* kMonsterScene = R"({
  "templates": {
    "Hearts": {"name": "Hearts", "children": [{"name": "h1"}, {"name": "h2"}]},
    "Monster": {"name": "Monster", "tag": "enemy", "layer": 10, "body": {"gravityScale": 1},
      "sprite": {"sprite": "enemy/walk_0"},
      "components": [{"type": "loaderprobe", "speed": 1, "count": 1, "target": "./zone",
                      "hearts": ["./holder/h1", "./holder/h2"]}],
      "children": [{"name": "zone", "colliders": [{"trigger": true}]},
                   {"template": "Hearts", "name": "holder"}]}
  },
  "objects": [
    {"template": "Monster", "name": "Monster1", "position": [10, 0, 0]},
    {"template": "Monster", "name": "Monster2", "position": [20, 1, 0], "layer": 12,
     "sprite": {"color": [1, 0, 0, 1]},
     "components": [{"type": "loaderprobe", "speed": 3}],
     "overrides": {"zone": {"tag": "zone2", "colliders": [{"trigger": true, "size": [4, 2]}]},
                   "holder/h2": {"tag": "heart"}},
     "children": [{"name": "extra"}]}
  ]})";

// Monster1 shows what the template gives and Monster2 what an instance can change. Both come from
// one template, so the test also shows that changes to one copy stay out of the other.
TEST(LoaderTest, TemplateInstancesTakeOverrides) {
    Fixture f;
    f.load(kMonsterScene);
    auto& m1 = f.comp<loaderprobe>("Monster1");
    EXPECT_EQ(f.obj("Monster1").tag, "enemy");
    EXPECT_EQ(f.obj("Monster1").localPosition(), (Vec3{10, 0, 0}));
    EXPECT_FLOAT_EQ(m1.speed, 1);
    // "./zone" starts at the root of the copy, not at the top of the scene. Each monster must find
    // its own zone, though the path was written once in the template.
    EXPECT_EQ(m1.target.get(), &f.obj("Monster1/zone"));
    // The path crosses a nested template: holder is itself a copy of "Hearts", yet "./" still
    // counts from the Monster copy that owns the component.
    EXPECT_EQ(m1.hearts[1].get(), &f.obj("Monster1/holder/h2"));

    Object& two = f.obj("Monster2");
    auto& m2 = f.comp<loaderprobe>("Monster2");
    EXPECT_EQ(two.layer, 12);
    EXPECT_EQ(two.sprite()->sprite.name, "enemy/walk_0");  // parts merge key by key
    EXPECT_EQ(two.sprite()->color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(m2.speed, 3);  // the instance's field wins ...
    EXPECT_EQ(m2.count, 1);        // ... the template's others stay
    // The instance's entry has the same type as the template's, so it is merged into that
    // component. Adding it as a second one would give 2 here and leave the speed of 1 on the
    // first.
    EXPECT_EQ(two.components().size(), 1u);
    EXPECT_EQ(m2.target.get(), &f.obj("Monster2/zone"));
    EXPECT_EQ(f.obj("Monster2/zone").tag, "zone2");
    // The override's size is found at index 0, so its collider was not simply added behind the one
    // the template gives.
    EXPECT_EQ(f.obj("Monster2/zone").colliders()[0]->size, (Vec2{4, 2}));
    EXPECT_EQ(m2.hearts[1].get(), &f.obj("Monster2/holder/h2"));
    EXPECT_EQ(f.obj("Monster2/holder/h2").tag, "heart");
    // The override of holder/h2 belongs to Monster2 alone. Here the tag is still the default,
    // since neither template sets one for h2.
    EXPECT_EQ(f.obj("Monster1/holder/h2").tag, "Untagged");
    // Children listed on an instance join the template's own. The zone and holder checked above
    // are still there beside "extra".
    EXPECT_EQ(f.obj("Monster2/extra").parent(), &two);
}

// Three layers set the same component on the child "zone": Base gives speed 1 and count 2, Fast
// overrides the speed with 9, and the instance overrides the count with 5. The later layer wins
// field by field, so the result is speed 9 and count 5.
TEST(LoaderTest, DerivedTemplatesAndChildComponentOverrides) {
    Fixture f;
    f.load(R"({"templates": {
        "Base": {"name": "Base", "tag": "enemy", "children": [
          {"name": "zone", "components": [{"type": "loaderprobe", "speed": 1, "count": 2, "target": "."}]}]},
        "Fast": {"template": "Base", "name": "Fast", "overrides": {"zone": {"components": [{"type": "loaderprobe", "speed": 9}]}}}},
      "objects": [
        {"template": "Fast", "name": "F1", "active": false,
         "overrides": {"zone": {"components": [{"type": "loaderprobe", "count": 5}]}}}]})");
    Object& f1 = f.obj("F1");
    EXPECT_FALSE(f1.activeSelf());
    EXPECT_EQ(f1.tag, "enemy");
    auto& zone = f.comp<loaderprobe>("F1/zone");
    EXPECT_FLOAT_EQ(zone.speed, 9);  // from the derived template
    EXPECT_EQ(zone.count, 5);        // from the instance
    // A "." means the root of the copy, not the object that holds the component. The probe sits on
    // zone, but its target is F1.
    EXPECT_EQ(zone.target.get(), &f1);
    // Two overrides in a row for one component type still leave a single component.
    EXPECT_EQ(f.obj("F1/zone").components().size(), 1u);
}

TEST(LoaderTest, IncludedTemplateFilesAreShared) {
    Fixture f;
    // The scene has no templates of its own, so "TestCrate" can come only from the included file.
    // The body and the child checked below are defined there, and changing that file can break
    // this test.
    f.load(R"({"include": ["templates/test_crate.json"],
      "objects": [{"template": "TestCrate", "name": "Crate1", "position": [3, 0, 0]}]})");
    Object& crate = f.obj("Crate1");
    ASSERT_NE(crate.body(), nullptr);
    EXPECT_EQ(crate.body()->type, BodyType::Dynamic);
    EXPECT_EQ(crate.childCount(), 1);
}

// Copies made while the scene runs must bind "./" paths inside themselves, and must keep using the
// templates they were loaded with even after other scene data has been built.
TEST(LoaderTest, CopiesResolveTheirReferencesToThemselves) {
    Fixture f;
    f.load(kMonsterScene);
    f.load(R"({"templates": {"Spark": {"name": "Spark"},
        "Fire": {"name": "Fire", "rotation": 45, "position": [9, 9, 9],
        "components": [{"type": "loaderprobe", "target": "./glow"}],
        "children": [{"name": "glow"}, {"template": "Spark"}]}},
      "objects": [{"name": "Gun", "components": [{"type": "loaderprobe", "fire": "Fire"}]}]})");
    // This is a reference into Gun's component, not a copy. It is used again after loadError
    // below, so that call must leave the fixture's current scene alive.
    const Template& fire = f.comp<loaderprobe>("Gun").fire;
    // Another build in between does not make the copy forget the templates it names.
    EXPECT_EQ(f.loadError(R"({"templates": {"Spark": {"name": "Other"}}, "objects": []})"), "");
    // The position passed in replaces the template's [9, 9, 9]. Two copies are made so that a
    // reference bound to the wrong one would show.
    Ref<Object> a = f.scene().instantiate(fire, {1, 2, 0});
    Ref<Object> b = f.scene().instantiate(fire, {5, 6, 0});
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(a->position(), (Vec3{1, 2, 0}));
    // The template says 45, but a copy starts at 0 because instantiate sets the pose of the root
    // itself.
    EXPECT_FLOAT_EQ(a->rotation(), 0);
    EXPECT_EQ(a->get<loaderprobe>()->target.get(), a->child(0));
    EXPECT_EQ(b->get<loaderprobe>()->target.get(), b->child(0));
    // The copy's own probe has no "fire" key, so it is empty. Gun's probe, through which the copy
    // was made, must not pass its value on.
    EXPECT_EQ(a->get<loaderprobe>()->fire.name, "");
    // Children keep their order in the scene data: glow is 0 and the nested template is 1. The
    // build in between defined a "Spark" named "Other"; that name here would mean the copy had
    // looked in the wrong set of templates.
    EXPECT_EQ(a->child(1)->name, "Spark");
}

// A failed copy while the game runs gives an empty reference and a log line, so a caller must test
// the reference before using it.
TEST(LoaderTest, ACopyThatCannotBeBuiltIsALogLine) {
    Fixture f;
    // This loads without error although no object is called "Hero". A template that is only named
    // in a field has its field types checked at load, as the "error inside a used template" row
    // shows, but its references are looked up when a copy is made.
    f.load(
        R"({"templates": {"Fire": {"name": "Fire", "components": [{"type": "loaderprobe", "target": "Hero"}]}},
      "objects": [{"name": "Gun", "components": [{"type": "loaderprobe", "fire": "Fire"}]}]})");
    Ref<Object> copy = f.scene().instantiate(f.comp<loaderprobe>("Gun").fire, {0, 0, 0});
    EXPECT_FALSE(copy);
    EXPECT_TRUE(
        f.logged("cannot copy template: test: Fire: loaderprobe.target: no object at \"Hero\""));
    f.run(1);
    EXPECT_EQ(f.scene().objects().size(), 1u);  // the half-built copy went at the end of the frame
}

// One piece of broken scene data with the error it must give. The two tables of these share the
// same checking loop.
struct BadCase {
    const char* what;
    const char* snippet;
    // This is searched for inside the error and not compared whole, so a row may give just a part
    // of it. The "unknown held key" row stops in the middle of the list of known keys.
    const char* line;
};

const BadCase kBadCases[] = {
    {"bad JSON", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}",
     "test: line 2, column 16: bad JSON: syntax error while parsing object key"},
    {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "nosuch"}]}]})",
     "test: A: nosuch: unknown component"},
    {"unknown field",
     R"({"objects": [{"name": "A", "components": [{"type": "loaderprobe", "sped": 1}]}]})",
     "test: A: loaderprobe.sped: unknown field"},
    {"mistyped field",
     R"({"objects": [{"name": "A", "components": [{"type": "loaderprobe", "speed": "fast"}]}]})",
     "test: A: loaderprobe.speed: expected a number, got a string"},
    {"unknown body type", R"({"objects": [{"name": "A", "body": {"type": "floating"}}]})",
     "test: A: body.type: expected static, kinematic or dynamic, got \"floating\""},
    {"unknown collider shape", R"({"objects": [{"name": "A", "colliders": [{"shape": "star"}]}]})",
     "test: A: colliders[0].shape: expected box, circle, capsule or polygon, got \"star\""},
    {"fraction for an int",
     R"({"objects": [{"name": "A", "components": [{"type": "loaderprobe", "count": 1.5}]}]})",
     "test: A: loaderprobe.count: expected a whole number, got 1.5"},
    {"state field",
     R"({"objects": [{"name": "A", "components": [{"type": "loaderprobe", "hidden": 1}]}]})",
     "test: A: loaderprobe.hidden: set by the code only; scene files may not set it"},
    {"copy inside a copy of the template it is made of, after a first good copy",
     R"({"templates": {"A": {"name": "A"}, "T": {"template": "A", "name": "T"}},
         "objects": [{"template": "T"}, {"template": "A", "children": [{"template": "T"}]}]})",
     "test: A/children[0]: object.template: \"A\" contains a copy of itself"},
    {"dangling reference",
     R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "loaderprobe", "target": "Nope/x"}]}]}]})",
     "test: A/B: loaderprobe.target: no object at \"Nope/x\""},
    {"dangling reference in a list",
     R"({"objects": [{"name": "A", "components": [{"type": "loaderprobe", "hearts": ["A", "Gone"]}]}]})",
     "test: A: loaderprobe.hearts[1]: no object at \"Gone\""},
    {"missing required reference",
     R"({"objects": [{"name": "A", "components": [{"type": "loaderneeds"}]}]})",
     "test: A: loaderneeds.anim: required reference is not set"},
    {"null required reference",
     R"({"objects": [{"name": "A", "components": [{"type": "loaderneeds", "anim": null}]}]})",
     "test: A: loaderneeds.anim: required reference is not set"},
    {"reference lacking the part",
     R"({"objects": [{"name": "A", "components": [{"type": "loaderneeds", "anim": "B"}]}, {"name": "B"}]})",
     "test: A: loaderneeds.anim: \"B\" has no animator"},
    {"unknown template", R"({"objects": [{"template": "Ghost", "name": "G"}]})",
     "test: objects[0]: object.template: unknown template \"Ghost\""},
    {"unknown template in a field",
     R"({"objects": [{"name": "A", "components": [{"type": "loaderprobe", "fire": "Ghost"}]}]})",
     "test: A: loaderprobe.fire: unknown template \"Ghost\""},
    {"unknown material", R"({"objects": [{"name": "A", "colliders": [{"material": "glue"}]}]})",
     "test: A: colliders[0].material: unknown material \"glue\" (see assets/materials.json)"},
    {"unknown object key", R"({"objects": [{"name": "A", "colour": [1, 1, 1]}]})",
     "test: A: object.colour: unknown key"},
    {"unknown part key", R"({"objects": [{"name": "A", "sprite": {"colour": [1, 1, 1]}}]})",
     "test: A: sprite.colour: unknown key"},
    {"layer out of range", R"({"objects": [{"name": "A", "layer": 32}]})",
     "test: A: object.layer: layers run from 0 to 31, got 32"},
    {"missing name", R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})",
     "test: A/children[0]: object.name: every object needs a name (a non-empty string)"},
    {"relative path outside a template",
     R"({"objects": [{"name": "A", "components": [{"type": "loaderprobe", "target": "./x"}]}]})",
     "test: A: loaderprobe.target: \"./x\" is relative (./) but the object is not part of a "
     "template copy"},
    {"override of a missing child",
     R"({"templates": {"T": {"name": "T"}}, "objects": [{"template": "T", "overrides": {"nope": {"tag": "x"}}}]})",
     "test: objects[0]: object.overrides: the template has no child \"nope\""},
    {"error inside a used template",
     R"({"templates": {"T": {"name": "T", "components": [{"type": "loaderprobe", "speed": true}]}},
         "objects": [{"name": "A", "components": [{"type": "loaderprobe", "fire": "T"}]}]})",
     "test: T: loaderprobe.speed: expected a number, got a boolean"},
    {"binding to a missing operation",
     R"({"objects": [{"name": "A", "components": [{"type": "loaderprobe"}],
         "button": {"onClick": [{"component": "loaderprobe", "operation": "kick"}]}}]})",
     "test: A: button.onClick[0]: loaderprobe has no operation kick"},
    {"template copying itself",
     R"({"templates": {"T": {"template": "T"}}, "objects": [{"template": "T"}]})",
     "object.template: templates nest too deep"},
    {"unknown top-level key", R"({"objcts": []})", "test: (file): objcts: unknown key"},
    {"unknown held key", R"({"objects": [{"name": "A", "button": {"holdKey": ["E", "F13"]}}]})",
     "test: A: button.holdKey: unknown key \"F13\" (known: Escape, Space, Return, Tab, "},
    {"held key that is no name", R"({"objects": [{"name": "A", "button": {"holdKey": 3}}]})",
     "test: A: button.holdKey: expected a key name or a list of them, got a number"},
    {"axis beyond a full push", R"({"objects": [{"name": "A", "button": {"axis": 2}}]})",
     "test: A: button.axis: expected a number from -1 to 1, got 2"},
    {"slide flag that is no flag", R"({"objects": [{"name": "A", "button": {"slideIn": 1}}]})",
     "test: A: button.slideIn: expected true or false, got a number"},
    {"touch flag that is no flag", R"({"objects": [{"name": "A", "ui": {"touchOnly": "yes"}}]})",
     "test: A: ui.touchOnly: expected true or false, got a string"},
};

// One fixture takes all the rows in turn, so a refused scene must leave nothing behind that would
// change the next row's error.
TEST(LoaderTest, BrokenSceneDataGivesOneLine) {
    Fixture f;
    for (const BadCase& c : kBadCases) {
        // A scene that loads gives an empty string, in which the expected line cannot be found, so
        // a row that is wrongly accepted fails too.
        const std::string error = f.loadError(c.snippet);
        EXPECT_NE(error.find(c.line), std::string::npos) << c.what << "\n  got: " << error;
        // An error must fit on one line of the log, even when the parser's own message or the
        // scene text has line breaks.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
}

// Values Box2D would abort on, or that would overflow the weights and poses made from
// them, are refused by name while the scene loads.
const BadCase kPhysicsCases[] = {
    {"position beyond float range", R"({"objects": [{"name": "A", "position": [1e39, 0]}]})",
     "test: A: object.position: expected a number from -1000000 to 1000000, got 1e+39 at [0]"},
    {"position far away", R"({"objects": [{"name": "A", "position": [0, -2e6, 0]}]})",
     "test: A: object.position: expected a number from -1000000 to 1000000, got -2000000.0 at [1]"},
    {"huge scale", R"({"objects": [{"name": "A", "scale": [1, 1e6]}]})",
     "test: A: object.scale: expected a number from -100000 to 100000, got 1000000.0 at [1]"},
    {"huge rotation", R"({"objects": [{"name": "A", "rotation": 1e30}]})",
     "test: A: object.rotation: expected a number from -1000000 to 1000000, got 1e+30"},
    {"negative damping", R"({"objects": [{"name": "A", "body": {"linearDamping": -1}}]})",
     "test: A: body.linearDamping: expected a number from 0 to 1000, got -1"},
    {"darkness above full", R"({"objects": [{"name": "A", "camera": {"darkness": 2}}]})",
     "test: A: camera.darkness: expected a number from 0 to 1, got 2"},
    {"negative light strength", R"({"objects": [{"name": "A", "light": {"strength": -0.5}}]})",
     "test: A: light.strength: expected a number from 0 to 1, got -0.5"},
    {"huge light radius", R"({"objects": [{"name": "A", "light": {"radius": 1e6}}]})",
     "test: A: light.radius: expected a number from -100000 to 100000, got 1000000.0"},
    {"misspelt light key", R"({"objects": [{"name": "A", "light": {"colour": [1, 1, 1]}}]})",
     "test: A: light.colour: unknown key"},
    {"zero mass", R"({"objects": [{"name": "A", "body": {"mass": 0}}]})",
     "test: A: body.mass: expected a number from 0.0001 to 1000000, got 0"},
    {"huge mass", R"({"objects": [{"name": "A", "body": {"mass": 1e300}}]})",
     "test: A: body.mass: expected a number from 0.0001 to 1000000, got 1e+300"},
    {"huge gravity scale", R"({"objects": [{"name": "A", "body": {"gravityScale": 1e9}}]})",
     "test: A: body.gravityScale: expected a number from -1000 to 1000, got 1000000000.0"},
    {"huge velocity", R"({"objects": [{"name": "A", "body": {"velocity": [-1e38, 0]}}]})",
     "test: A: body.velocity: expected a number from -100000 to 100000, got -1e+38 at [0]"},
    {"radius that overflows the mass",
     R"({"objects": [{"name": "A", "body": {}, "colliders": [{"shape": "circle", "radius": 1e30}]}]})",
     "test: A: colliders[0].radius: expected a number from -100000 to 100000, got 1e+30"},
    {"size that overflows the mass",
     R"({"objects": [{"name": "A", "body": {}, "colliders": [{"size": [1, 1e20]}]}]})",
     "test: A: colliders[0].size: expected a number from -100000 to 100000, got 1e+20 at [1]"},
    {"offset far away", R"({"objects": [{"name": "A", "colliders": [{"offset": [3e6, 0]}]}]})",
     "test: A: colliders[0].offset: expected a number from -1000000 to 1000000, got 3000000.0 at "
     "[0]"},
    {"polygon point far away",
     R"({"objects": [{"name": "A", "colliders": [{"shape": "polygon", "points": [[0, 0], [1, 0], [0, 1e7]]}]}]})",
     "test: A: colliders[0].points: expected a number from -100000 to 100000, got 10000000.0 at "
     "[1] "
     "(point 2)"},
    {"polygon with too many points",
     R"({"objects": [{"name": "A", "colliders": [{"shape": "polygon", "points": [[0, 0], [1, 0], [2, 1], [2, 2], [1, 3], [0, 3], [-1, 2], [-1, 1], [-0.5, 0.2]]}]}]})",
     "test: A: colliders[0].points: expected 3 to 8 points"},
    {"component float beyond float range",
     R"({"objects": [{"name": "A", "components": [{"type": "loaderprobe", "speed": -1e39}]}]})",
     "test: A: loaderprobe.speed: number beyond float range (±3.4e38), got -1e+39"},
};

// Values are refused by range before they reach the physics, and the error gives the limits, the
// value and, for lists, the index. For example, position [0, -2e6, 0] is below -1000000 at its
// second number, so the line ends in "at [1]". A polygon also names the point.
TEST(LoaderTest, PhysicsValuesOutOfRangeGiveOneLine) {
    Fixture f;
    for (const BadCase& c : kPhysicsCases) {
        const std::string error = f.loadError(c.snippet);
        EXPECT_NE(error.find(c.line), std::string::npos) << c.what << "\n  got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
}

/// `levels` objects, each the only child of the one before.
std::string nestedObjects(int levels) {
    // For 2 levels this gives one object whose children list holds a second object with an empty
    // list. Each pass of the first loop opens an object and a list, and each pass of the second
    // closes them, so both must run the same number of times or the text is no longer valid JSON.
    std::string doc = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) doc += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) doc += "]}";
    return doc + "]}";
}

/// Templates T0 ... T`levels`, each holding `width` copies of the one before: the last one
/// stands for width^levels objects.
std::string multiplyingTemplates(int levels, int width) {
    // The text grows with levels times width while the objects it stands for grow as a power, so a
    // short document can ask for a huge scene.
    std::string doc = R"({"templates": {"T0": {"name": "leaf"})";
    // Each template names only the one before it, so there is no cycle. What stops such a scene is
    // the limit on the number of objects, not the check for a template holding itself.
    for (int i = 1; i <= levels; ++i) {
        doc += ", \"T" + std::to_string(i) + R"(": {"name": "n", "children": [)";
        // The comma goes before every copy but the first. The std::string around it is needed
        // because two string literals chosen at run time cannot be joined with +.
        for (int k = 0; k < width; ++k)
            doc +=
                std::string(k ? ", " : "") + R"({"template": "T)" + std::to_string(i - 1) + "\"}";
        doc += "]}";
    }
    // The scene itself lists one object, a copy of the last template. With 7 levels and a width of
    // 10, that one line stands for 10,000,000 leaves, far over the limit of 200000.
    return doc + R"(}, "objects": [{"template": "T)" + std::to_string(levels) + "\"}]}";
}

struct HostileCase {
    const char* what;
    // A std::string and not a pointer as in BadCase, because some documents are built at run time
    // and the text must live as long as the case does.
    std::string doc;
    const char* line;
};

// These shapes would cost unbounded stack, time or memory if followed to the end, so each must be
// cut off at a limit and reported. Of 5000 opening brackets, the 1025th is the first beyond the
// 1024 levels, which is the column in the error. In the first row, column 45 is the last character
// of 1e400.
TEST(LoaderTest, HostileSceneShapesGiveOneLine) {
    const HostileCase cases[] = {
        {"number beyond double range", R"({"objects": [{"name": "A", "position": [1e400, 0]}]})",
         "test: line 1, column 45: bad JSON: number overflow parsing '1e400'"},
        {"brackets nested beyond the parser's limit",
         std::string(5000, '[') + std::string(5000, ']'),
         "test: line 1, column 1025: bad JSON: arrays and objects nested deeper than 1024 levels"},
        {"template holding a copy of itself",
         R"({"templates": {"T": {"name": "t", "children": [{"template": "T"}]}}, "objects": [{"template": "T"}]})",
         "test: t/children[0]: object.template: \"T\" contains a copy of itself"},
        {"two templates holding each other",
         R"({"templates": {"A": {"name": "a", "children": [{"name": "x", "children": [{"template": "B"}]}]},
                           "B": {"name": "b", "children": [{"template": "A"}]}},
             "objects": [{"template": "A"}]})",
         "test: a/x/b/children[0]: object.template: \"A\" contains a copy of itself"},
        {"objects nested too deep", nestedObjects(300), "objects nest deeper than 256 levels"},
        {"templates that multiply beyond the object limit", multiplyingTemplates(7, 10),
         "the scene makes more than 200000 objects (template copies included)"},
        {"name too long", R"({"objects": [{"name": ")" + std::string(2000, 'x') + R"("}]})",
         "test: objects[0]: object.name: longer than 1024 bytes"},
    };
    Fixture f;
    for (const HostileCase& c : cases) {
        const std::string error = f.loadError(c.doc);
        // The failure message prints at most 300 characters of the error, as one that quoted a
        // document of this size would drown the rest.
        EXPECT_NE(error.find(c.line), std::string::npos)
            << c.what << "\n  got: " << error.substr(0, 300);
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
}

// The limit is inclusive: the error speaks of nesting deeper than 256, so exactly 256 levels must
// load. It guards against an off-by-one when the depth count is changed.
TEST(LoaderTest, NestingAtTheLimitStillLoads) {
    Fixture f;
    EXPECT_EQ(f.loadError(nestedObjects(256)), "");
}

TEST(LoaderTest, FixtureReportsABrokenSnippetAndGoesOn) {
    Fixture f;
    // The macro catches the failure that load reports and passes only if there is exactly one, it
    // is non-fatal and it contains the given text. A load that stayed silent would therefore fail
    // this test.
    EXPECT_NONFATAL_FAILURE(f.load(R"({"objects": [{"name": "A", "nope": 1}]})"),
                            "object.nope: unknown key");
    // The object "A" was refused for its unknown key, and no half-built object may stay in the
    // scene.
    EXPECT_TRUE(f.scene().objects().empty());
    // There is nothing to check after this. The point is that frames can still run on the empty
    // scene.
    f.run(2);
}

TEST(LoaderTest, LoadsTheSceneRow) {
    Fixture f;
    // The scene is found by its name in the row, and its index comes from there. The reference is
    // read before the second loadScene below and not after it.
    Scene& s = f.loadScene("AnaMenu");
    EXPECT_EQ(s.index(), 0);
    EXPECT_EQ(f.game().activeSceneIndex(), 0);
    EXPECT_TRUE(f.obj("Main Camera").camera());
    // Index 17 is fixed by the scene row, so renumbering the row breaks this line.
    EXPECT_EQ(f.loadScene("FinalScene1").index(), 17);
}

}  // namespace
}  // namespace tf
