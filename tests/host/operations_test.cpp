// Operations called by name (widgets, input scripts): the class's table is read once, and
// every component still runs its own call.
#include "host/operations.h"

#include <gtest/gtest.h>

#include <string>

#include "host/component.h"
#include "support/fixture.h"
#include "support/test_component.h"

namespace tf {
namespace {

using testing::Fixture;

// Counts describe calls separately from operation calls, so a test can tell whether the fields
// were listed again and which component's lambda ran. The lambdas capture this, so a call bound
// for one component changes that component's counters.
class opcounter : public Component {
    TF_COMPONENT(opcounter)
public:
    void describe(Fields& f) override {
        ++describes;
        f("step", step);
        f.op("bump", [this] { ++bumps; });
        f.op("add", [this](int n) { total += n; });
        // A second listing of a name: the first one is the operation.
        f.op("bump", [this] { bumps += 100; });
    }
    int describes = 0;
    int step = 1;
    int bumps = 0;
    int total = 0;
};
TF_TEST_COMPONENT(opcounter);

// Two objects of one class share the operation table, but each has its own bound calls.
const char* kTwo = R"({"objects": [
  {"name": "A", "components": [{"type": "opcounter"}]},
  {"name": "B", "components": [{"type": "opcounter"}]}]})";

TEST(Operations, TheTableListsTheClassesOperationsInOrder) {
    opcounter c;
    const std::vector<OperationInfo>& table = operationTable(c);
    // The plain field "step" takes no row, while the second "bump" does: bump, add, bump makes
    // three.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].name, "bump");
    EXPECT_FALSE(table[0].takesInt);
    EXPECT_EQ(table[1].name, "add");
    EXPECT_TRUE(table[1].takesInt);
    EXPECT_EQ(operationIndex(table, "add"), 1);
    EXPECT_EQ(operationIndex(table, "bump"), 0);
    EXPECT_EQ(operationIndex(table, "missing"), -1);
    opcounter other;
    // Compares addresses, so an equal table built anew for the second component would fail.
    EXPECT_EQ(&operationTable(other), &table) << "one table per class";
}

TEST(Operations, EachComponentRunsItsOwnCallAndIsDescribedOnceForThem) {
    Fixture f;
    f.load(kTwo);
    opcounter& a = f.comp<opcounter>("A");
    opcounter& b = f.comp<opcounter>("B");
    // The first call may read the class's table and binds A's calls; later ones do neither.
    EXPECT_TRUE(f.game().callOperation(a.object(), "opcounter", "bump", 0));
    // Taken after the first call, because that call may itself run describe.
    const int described = a.describes;
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(f.game().callOperation(a.object(), "opcounter", "bump", 0));
    EXPECT_TRUE(f.game().callOperation(b.object(), "opcounter", "add", 7));
    EXPECT_TRUE(f.game().callOperation(b.object(), "opcounter", "add", 5));
    // One call above and two in the loop make 3; had the second listing been used, the sum would
    // be 300.
    EXPECT_EQ(a.bumps, 3) << "the first operation listed under a name is the one called";
    EXPECT_EQ(a.total, 0);
    EXPECT_EQ(b.bumps, 0);
    // 7 + 5 = 12, so the integer argument reaches B's lambda and A's total stays 0.
    EXPECT_EQ(b.total, 12);
    EXPECT_EQ(a.describes, described) << "a press does not list the fields again";
}

TEST(Operations, AnUnknownOperationIsOneLogLineAndCallsNothing) {
    Fixture f;
    f.load(kTwo);
    opcounter& a = f.comp<opcounter>("A");
    EXPECT_FALSE(f.game().callOperation(a.object(), "opcounter", "jump", 0));
    EXPECT_EQ(a.operation("jump"), nullptr);
    // Both counters are 0 only if the failed lookup ran neither operation.
    EXPECT_EQ(a.bumps + a.total, 0);
    ASSERT_FALSE(f.logLines().empty());
    EXPECT_NE(f.logLines().back().find("A: opcounter has no operation jump"), std::string::npos)
        << f.logLines().back();
}

}  // namespace
}  // namespace tf
