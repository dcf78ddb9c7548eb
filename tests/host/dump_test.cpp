// The state dump: what the headless runner writes for tools and tests to read.
#include "host/dump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "host/animator.h"
#include "host/audio.h"
#include "host/body.h"
#include "host/registry.h"
#include "host/sprite.h"
#include "host/widgets.h"
#include "support/fixture.h"
#include "support/test_component.h"

namespace tf {

/// A few listed fields of each kind the dump writes differently.
class dumpprobe : public Component {
    TF_COMPONENT(dumpprobe)
public:
    // The value 0.1 has no exact binary form, so this field shows how the dump rounds floats:
    // widened to double as it stands, it would not equal the 0.1 the test compares with.
    float speed = 0.1f;
    bool onetime = true;
    Ref<Object> target;
    std::vector<Ref<Object>> hearts;
    Template fire;
    int hits = 0;
    void describe(Fields& f) override {
        f("speed", speed)("onetime", onetime)("target", target)("hearts", hearts)("fire", fire);
        // Marked as state, unlike the fields above. The scene text does not give it a value; the
        // test sets it from code and expects it in the dump next to the others.
        f("hits", hits, FieldUse::State);
    }
};
TF_TEST_COMPONENT(dumpprobe);

namespace {

using nlohmann::json;

// Linear search by full path, such as "Canvas/Go" for a child. The result points into `dump`, so
// the caller must keep that json alive and unchanged while using it; nullptr means no object has
// the path.
const json* objectAt(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

TEST(DumpTest, WritesSceneObjectsPartsFieldsStoreLogAndLayers) {
    testing::Fixture f;
    // Hero names Canvas and Canvas/Go, which come after it in the text, so references can be
    // resolved only once all objects exist. The null in "hearts" is there to see an empty entry
    // written.
    f.load(R"({"templates": {"Fire": {"name": "Fire"}}, "objects": [
      {"name": "Hero", "tag": "anakarakter", "layer": 8, "position": [1, 2, 0], "scale": [-1, 1, 1],
       "parallax": 0.3, "body": {"gravityScale": 2}, "sprite": {"color": [1, 1, 1, 0.5]}, "animator": {}, "audio": {"clip": "sfx/jump"},
       "light": {"radius": 6.5, "strength": 0.5, "color": [1, 0.8, 0.5]},
       "components": [{"type": "dumpprobe", "target": "Canvas/Go", "hearts": ["Canvas", null], "fire": "Fire"}]},
      {"name": "Canvas", "children": [{"name": "Go", "active": false, "button": {}, "text": {"text": "Go"}}]}
    ]})");
    Object& hero = f.obj("Hero");
    // Set twice on purpose: the dump counts how often a trigger was set, so 2 is expected below
    // rather than a plain true.
    hero.animator()->setTrigger("isJumping");
    hero.animator()->setTrigger("isJumping");
    hero.animator()->setInt("form", 2);
    hero.audio()->play();
    // A one-shot goes into its own list and leaves "plays" at 1, which counts the play() above.
    hero.audio()->playOneShot({"sfx/hit"});
    hero.body()->setVelocity({3, -1});
    f.comp<dumpprobe>("Hero").hits = 4;
    f.store().setInt("canbir", 1);
    f.store().setText("canbirzaman", "2026-12-23 10:00:00");
    f.game().log().write("a log line");
    f.game().layers().set(8, 10, false);
    // Three frames make 0.05 s of game time, so each lasts 1/60 s. The time is a sum of floats,
    // hence the tolerance in its check.
    f.run(3);

    const json d = dumpGame(f.game());
    // A scene loaded from text has no place in the numbered list and reports −1; FinalScene1 in
    // the next test reports 17.
    EXPECT_EQ(d["scene"]["index"], -1);
    EXPECT_EQ(d["scene"]["name"], "test");
    EXPECT_EQ(d["frame"], 3);
    EXPECT_NEAR(d["gameTime"].get<double>(), 0.05, 1e-6);
    EXPECT_EQ(d["timeScale"], 1.0);

    const json* h = objectAt(d, "Hero");
    // Must stop the test here, as the lines below dereference the pointer.
    ASSERT_NE(h, nullptr);
    EXPECT_EQ((*h)["tag"], "anakarakter");
    EXPECT_EQ((*h)["layer"], 8);
    EXPECT_EQ((*h)["scale"], json::array({-1.0, 1.0, 1.0}));
    EXPECT_EQ((*h)["parallax"], 0.3);
    EXPECT_EQ((*h)["body"]["gravityScale"], 2.0);
    EXPECT_EQ((*h)["sprite"]["color"][3], 0.5);
    EXPECT_EQ((*h)["animator"]["triggers"]["isJumping"], 2);
    EXPECT_EQ((*h)["animator"]["params"]["form"], 2);
    EXPECT_EQ((*h)["audio"]["plays"], 1);
    EXPECT_EQ((*h)["audio"]["playing"], true);
    EXPECT_EQ((*h)["audio"]["oneShots"], json::array({"sfx/hit"}));
    EXPECT_EQ((*h)["light"]["radius"], 6.5);
    EXPECT_EQ((*h)["light"]["strength"], 0.5);
    // The scene text gives three colour values; the dump writes four, with alpha filled in as 1.
    EXPECT_EQ((*h)["light"]["color"], json::array({1.0, 0.8, 0.5, 1.0}));
    EXPECT_EQ((*h)["light"]["enabled"], true);
    const json& comp = (*h)["components"][0];
    EXPECT_EQ(comp["type"], "dumpprobe");
    EXPECT_EQ(comp["enabled"], true);
    EXPECT_EQ(comp["fields"]["speed"], 0.1);  // written as the float reads, not 0.100000001
    EXPECT_EQ(comp["fields"]["hits"], 4);
    EXPECT_EQ(comp["fields"]["target"], "Canvas/Go");
    // An empty reference keeps its place in the list as null, so the positions of the others do
    // not shift.
    EXPECT_EQ(comp["fields"]["hearts"], json::array({"Canvas", nullptr}));
    EXPECT_EQ(comp["fields"]["fire"], "Fire");

    const json* go = objectAt(d, "Canvas/Go");
    ASSERT_NE(go, nullptr);
    // Objects that are switched off are dumped too, with their parts.
    EXPECT_EQ((*go)["active"], false);
    EXPECT_FALSE(go->contains("light")) << "parts appear only on objects that carry them";
    EXPECT_EQ((*go)["button"]["interactable"], true);
    EXPECT_EQ((*go)["text"]["text"], "Go");

    EXPECT_EQ(d["store"]["canbir"], 1);
    EXPECT_EQ(d["store"]["canbirzaman"], "2026-12-23 10:00:00");
    // Searched for rather than compared by position, since the log may hold other lines as well.
    EXPECT_NE(std::find(d["log"].begin(), d["log"].end(), "a log line"), d["log"].end());
    // The pair is listed once, as [8, 10], with no mirrored [10, 8].
    EXPECT_EQ(d["layers"]["noCollision"], json::array({json::array({8, 10})}));
}

TEST(DumpTest, RecordsSceneLoadsAndRemovedReferences) {
    testing::Fixture f;
    f.loadScene("AnaMenu");
    // This only asks for the load, so frames must run before the dump can show it. The fixture's
    // own load above is entry 0 of "loads" and this one is entry 1.
    f.game().loadScene("FinalScene1");
    f.run(2);
    json d = dumpGame(f.game());
    ASSERT_EQ(d["loads"].size(), 2u);
    EXPECT_EQ(d["loads"][1]["name"], "FinalScene1");
    EXPECT_EQ(d["loads"][1]["index"], 17);
    EXPECT_EQ(d["loads"][1]["frame"], 0);  // applied at the start of the first frame
    EXPECT_EQ(d["scene"]["name"], "FinalScene1");

    f.load(
        R"({"objects": [{"name": "A", "components": [{"type": "dumpprobe", "target": "B"}]}, {"name": "B"}]})");
    f.scene().destroy(f.obj("B"));
    // Removal takes effect at the end of a frame; a dump taken before this one would still list B
    // and the reference to it.
    f.run(1);
    d = dumpGame(f.game());
    EXPECT_EQ(d["objects"].size(), 1u);
    // A reference whose object was removed is written as null, just like one that was never set.
    EXPECT_EQ(d["objects"][0]["components"][0]["fields"]["target"], nullptr);
}

TEST(DumpTest, WriteDumpReportsAFileItCannotWrite) {
    testing::Fixture f;
    f.load(R"({"objects": [{"name": "A"}]})");
    std::string error;
    // The directory does not exist, so the file cannot be opened. The call returns false instead
    // of throwing, and the message must name the path.
    EXPECT_FALSE(writeDump(f.game(), "/nonexistent-dir/dump.json", error));
    EXPECT_NE(error.find("/nonexistent-dir/dump.json"), std::string::npos);
    const std::string file = ::testing::TempDir() + "tf_dump_test.json";
    ASSERT_TRUE(writeDump(f.game(), file, error)) << error;
    std::ifstream in(file);
    const json back = json::parse(in);
    EXPECT_EQ(back["objects"][0]["name"], "A");
    std::remove(file.c_str());
}

// Log lines, store texts and object names may hold any bytes (a file name from the
// system, a text from an old save): the dump writes them with U+FFFD instead of failing.
TEST(DumpTest, BytesThatAreNotUtf8AreWrittenWithReplacements) {
    testing::Fixture f;
    f.load(R"({"objects": [{"name": "A"}]})");
    // JSON text has to be valid UTF-8, so the bad byte is put in from code after the load.
    f.obj("A").name = "A\xff";
    // \xc3 opens a two-byte sequence, but "(" cannot continue it: only \xc3 is replaced and "("
    // survives. \xfe never occurs in UTF-8 and gets a replacement of its own.
    f.game().log().write("cannot open /tmp/\xc3(\xfe.png");
    // \xe2\x82 is a three-byte sequence cut off before its last byte. The two bytes together
    // become one U+FFFD, not two. The key is repaired in the same way as the value.
    f.store().setText("name\xff", "text \xe2\x82");
    const std::string file = ::testing::TempDir() + "tf_dump_utf8_test.json";
    std::string error;
    ASSERT_TRUE(writeDump(f.game(), file, error)) << error;
    std::ifstream in(file);
    const json back = json::parse(in);
    const std::string bad = "\xef\xbf\xbd";  // U+FFFD
    EXPECT_EQ(back["objects"][0]["name"], "A" + bad);
    EXPECT_EQ(back["log"].back(), "cannot open /tmp/" + bad + "(" + bad + ".png");
    EXPECT_EQ(back["store"]["name" + bad], "text " + bad);
    std::remove(file.c_str());
}

}  // namespace
}  // namespace tf
