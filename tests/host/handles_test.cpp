// Handles to objects and their parts, and lookups by name kept across frames, on scenes
// built by code: what they read after removals, reused slots, new components, renames
// and activation changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/body.h"
#include "host/component.h"
#include "host/game.h"
#include "host/lookup.h"
#include "host/scene.h"

namespace tf {
namespace {

class Plain : public Component {
    TF_COMPONENT(Plain)
};
class Wanted : public Component {
    TF_COMPONENT(Wanted)
};
// Found by a handle to `Wanted` when no exact `Wanted` is on the object.
class WantedToo : public Wanted {
public:
    const char* typeName() const override { return "WantedToo"; }
};

struct World {
    World() : game(Services{}) { fresh(); }
    Scene& scene() { return *game.scene(); }
    void fresh() { game.replaceScene(std::make_unique<Scene>(game, -1, "test")); }
    template <class C>
    C& add(Object& o) {
        return static_cast<C&>(o.addComponent(std::make_unique<C>()));
    }
    /// Asks for the removal and runs the frame whose end carries it out.
    void remove(Object& o) {
        scene().destroy(o);
        game.frame(0.01f);
    }
    Game game;
};

template <class T = Object>
Ref<T> to(Object& o) {
    Ref<T> r;
    r.reset(o);
    return r;
}

TEST(Handles, AnObjectRemovedReadsEmptyAndANewObjectInItsSlotIsNotSeen) {
    World w;
    Object& gone = w.scene().create("gone");
    w.add<Wanted>(gone);
    const Ref<Object> object = to(gone);
    const Ref<Wanted> part = to<Wanted>(gone);
    ASSERT_NE(part.get(), nullptr);  // found once, kept
    w.remove(gone);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(part.get(), nullptr);

    // The slot the removed object gave back is the next one taken.
    Object& next = w.scene().create("next");
    w.add<Wanted>(next);
    EXPECT_EQ(object.get(), nullptr) << "the old handle must not read the slot's new object";
    EXPECT_EQ(part.get(), nullptr);
    EXPECT_EQ(to(next).get(), &next);
    EXPECT_NE(to<Wanted>(next).get(), nullptr);
}

TEST(Handles, OutliveTheirSceneAsEmptyAndKeepTheirLabel) {
    World w;
    Ref<Object> held;
    Object& o = w.scene().create("kept");
    held.reset(o);
    held.setLabel("target");
    w.fresh();
    w.scene().create("other");
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(held.label(), "target");
    try {
        (void)*held;
        ADD_FAILURE() << "an empty handle must throw";
    } catch (const MissingReference& e) {
        EXPECT_STREQ(e.what(), "target: object is missing (removed or never set)");
    }
}

TEST(Handles, AComponentAddedAfterAReadIsFound) {
    World w;
    Object& o = w.scene().create("o");
    w.add<Plain>(o);
    const Ref<Wanted> wanted = to<Wanted>(o);
    EXPECT_EQ(wanted.get(), nullptr);

    // First a type derived from the one asked for, then the exact type, which wins.
    auto& derived = w.add<WantedToo>(o);
    EXPECT_EQ(wanted.get(), &derived);
    auto& exact = w.add<Wanted>(o);
    EXPECT_EQ(wanted.get(), &exact);
}

TEST(Handles, ACopyAsAnotherPartLooksForThatPart) {
    World w;
    Object& o = w.scene().create("o");
    o.addBody();
    auto& plain = w.add<Plain>(o);
    auto& wanted = w.add<Wanted>(o);
    const Ref<Plain> first = to<Plain>(o);
    ASSERT_EQ(first.get(), &plain);

    const Ref<Wanted> seen = first.as<Wanted>();
    EXPECT_EQ(seen.get(), &wanted);
    Ref<Wanted> assigned;
    assigned = first;
    EXPECT_EQ(assigned.get(), &wanted);
    RefBase& untyped = assigned;
    untyped = first;  // as the loader sets a field
    EXPECT_EQ(assigned.get(), &wanted);
    EXPECT_EQ(first.as<Body>().get(), o.body());
    EXPECT_EQ(first.get(), &plain);
}

// A kept lookup answers what `Scene::find` answers after each change, in order.
TEST(KeptLookup, AnswersAsFindDoesAfterEveryChange) {
    World w;
    const Lookup<Wanted> lookup("kod4");
    std::vector<Object*> o;  // the objects the steps make, by number
    auto make = [&](Object* parent = nullptr) {
        Object& x = w.scene().create("kod4", parent);
        w.add<Wanted>(x);
        o.push_back(&x);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        int expected;  ///< index into `o`, −1 for none
    };
    Object& holder = w.scene().create("holder");
    const std::vector<Step> steps = {
        {"nothing yet", [] {}, -1},
        {"one made", [&] { make(); }, 0},
        {"a second made", [&] { make(); }, 0},
        {"the first switched off", [&] { o[0]->setActive(false); }, 1},
        {"the first back on", [&] { o[0]->setActive(true); }, 0},
        {"the first under a switched-off parent",
         [&] {
             holder.setActive(false);
             o[0]->setParent(&holder);
         },
         1},
        {"the parent back on", [&] { holder.setActive(true); }, 0},
        {"the first renamed",
         [&] {
             o[0]->name = "kod5";
             w.scene().indexName(*o[0]);
         },
         1},
        {"named back, now behind the second",
         [&] {
             o[0]->name = "kod4";
             w.scene().indexName(*o[0]);
         },
         1},
        {"the second removed", [&] { w.remove(*o[1]); }, 0},
        {"the last removed", [&] { w.remove(*o[0]); }, -1},
        {"another scene with its own",
         [&] {
             o.clear();
             w.fresh();
             make();
         },
         0},
    };
    for (const Step& s : steps) {
        s.change();
        const Wanted* want = s.expected < 0 ? nullptr : o[s.expected]->get<Wanted>();
        EXPECT_EQ(w.scene().find("kod4").as<Wanted>().get(), want) << s.what;
        EXPECT_EQ(lookup.in(w.scene()).get(), want) << s.what;
    }
    EXPECT_EQ(lookup.in(w.scene()).label(), "find(\"kod4\")");
}

}  // namespace
}  // namespace tf
