// The walk-toward step that the guarding monster (chase and return), the jumping
// follower and the zombie share: the dead band's edges belong to the band, the speed
// points at the target, the vertical velocity is kept and the facing uses the walker's
// own size.

#include "enemies/ground/chase.h"

#include "host/body.h"
#include "support/fixture.h"

namespace tf {
namespace {

struct WalkCase {
    const char* what;
    float targetX;  ///< the walker stands at x 0
    bool walks;
    float vx;      ///< expected horizontal velocity
    float scaleX;  ///< expected facing
};

TEST(GroundWalkToward, MovesOnlyOutsideTheBandAndFacesTheTarget) {
    const WalkCase cases[] = {
        {"target right", 3, true, 8, 2.25f},
        {"target left", -3, true, -8, -2.25f},
        {"right edge of the band", 1, false, 0.5f, 0.75f},
        {"left edge of the band", -1, false, 0.5f, 0.75f},
        {"target on the walker", 0, false, 0.5f, 0.75f},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.what);
        testing::Fixture f;
        f.load(R"({"objects": [{"name": "W", "scale": [0.75, 0.75, 1],
                   "body": {"type": "dynamic", "gravityScale": 0}}]})");
        Object& w = f.obj("W");
        Body& body = *w.body();
        body.setVelocity({0.5f, -3});
        EXPECT_EQ(walkToward(w, body, c.targetX, 1, 8, 2.25f), c.walks);
        EXPECT_FLOAT_EQ(body.velocity().x, c.vx);
        EXPECT_FLOAT_EQ(body.velocity().y, -3) << "the vertical velocity is kept";
        EXPECT_FLOAT_EQ(w.localScale().x, c.scaleX);
        EXPECT_FLOAT_EQ(w.localScale().y, c.walks ? 2.25f : 0.75f);
    }
}

}  // namespace
}  // namespace tf
