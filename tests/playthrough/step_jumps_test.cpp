// Jumps against the steps of every ordinary level. A hero standing on the ground with
// its side against a step, the arrow towards the step held or not, jumps as from open
// ground every time: it leaves the ground and rises about as high as any jump (a step's
// side that counted as ground kept the hero twenty times as heavy and the jump died a
// quarter unit up). And a hero running up a hill of steps, jumping at each, never hangs
// on the side of the next step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hero/anakarakterkontrol.h"
#include "hero/hit_safety.h"
#include "host/body.h"
#include "host/collider.h"
#include "support/fixture.h"

namespace tf::testing {
namespace {

/// A ground piece as the hero meets it: its top and its ends.
struct Piece {
    float x0 = 0, x1 = 0, top = 0;
};

/// The side of a step rising from a lower ground: at `x`, over the ground at `floor`;
/// `toward` is +1 when the step lies to the right of the hero standing at it.
struct Face {
    float x = 0, floor = 0;
    int toward = 1;
};

std::vector<Piece> groundPieces(Fixture& f) {
    std::vector<Piece> out;
    for (const char* name : {"yer", "yer2", "yer3"}) {
        const Object& ground = f.obj(name);
        for (const Object* piece : ground.children()) {
            const Collider* c = piece->collider();
            if (!c || c->isTrigger || c->shape != ShapeKind::Box) continue;
            const Vec3 p = piece->position();
            const Vec2 half{c->size.x / 2, c->size.y / 2};
            out.push_back({p.x + c->offset().x - half.x, p.x + c->offset().x + half.x,
                           p.y + c->offset().y + half.y});
        }
    }
    return out;
}

// Steps a hero can stand against: a piece whose end lies over a lower piece (or meets
// its end) with room for the hero in front of it, at most 1.5 units above it (the
// platforms higher up float over the ground).
std::vector<Face> stepFaces(const std::vector<Piece>& pieces) {
    constexpr float kRoom = 1.6f, kLow = 1.5f, kMeet = 0.1f;
    std::vector<Face> out;
    for (const Piece& step : pieces)
        for (const Piece& floor : pieces) {
            const float rise = step.top - floor.top;
            if (rise <= 0.1f || rise > kLow) continue;
            if (floor.x0 <= step.x0 - kRoom && floor.x1 >= step.x0 - kMeet)
                out.push_back({step.x0, floor.top, 1});
            if (floor.x0 <= step.x1 + kMeet && floor.x1 >= step.x1 + kRoom)
                out.push_back({step.x1, floor.top, -1});
        }
    return out;
}

/// One jump tap and what followed in the next 0.6 s.
struct Jump {
    bool stood = false;  ///< on the ground when the tap came
    bool mist = false;   ///< inside the area where the ground keeps normal gravity
    bool left = false;   ///< the hero's ground flag went off afterwards
    float rise = 0;      ///< highest point above the height at the tap
};

struct StepLevel {
    int scene;
    int faces;  ///< step sides in the level (the table keeps every step in sight)
};

void PrintTo(const StepLevel& l, std::ostream* os) {
    *os << "level " << l.scene;
}

class StepJumps : public ::testing::TestWithParam<StepLevel> {
protected:
    void SetUp() override {
        f_.loadScene(std::to_string(GetParam().scene));
        f_.runSeconds(6.4f);  // the camera's flight over the level holds the hero
        // Enemies pass through the hero: the jumps are about the ground alone.
        setEnemyCollisions(f_.game().layers(), kLevelEnemyLayers, false);
    }

    Object& hero() { return f_.obj("anakarakter"); }
    anakarakterkontrol& controller() { return f_.comp<anakarakterkontrol>("anakarakter"); }
    static const char* arrow(const Face& face) {
        return face.toward > 0 ? "Controls/right" : "Controls/left";
    }

    // Puts the hero on the lower ground 1.5 units before the step and walks it into the
    // step's side; with `hold` false the arrow is let go again.
    void walkInto(const Face& face, bool hold) {
        hero().setPosition({face.x - face.toward * 1.5f, face.floor + 1.005f, 0});
        hero().body()->setVelocity({0, 0});
        f_.down(arrow(face));
        f_.runSeconds(0.5f);
        if (!hold) {
            f_.up(arrow(face));
            f_.runSeconds(0.3f);
        }
        // Its side (half a unit from its middle) at the step.
        EXPECT_NEAR(hero().position().x, face.x - face.toward * 0.5f, 0.05f);
    }

    Jump tap() {
        Jump j;
        j.stood = controller().motion.newGrounded;
        j.mist = controller().motion.othergravitycontroll;
        const float y0 = hero().position().y;
        float top = y0;
        f_.click("Controls/jump");
        for (int i = 0; i < 36; ++i) {
            f_.run(1);
            top = std::max(top, hero().position().y);
            j.left = j.left || !controller().motion.newGrounded;
        }
        j.rise = top - y0;
        return j;
    }

    static void expectAJump(const Jump& j) {
        EXPECT_TRUE(j.stood);
        EXPECT_TRUE(j.left);
        // A jump from open ground rises 1.1 units (1.2 in the mist).
        EXPECT_GT(j.rise, 0.8f);
        // The step's edge must not fling the hero up either. (In the mist nothing holds
        // the hero down on the ground, and a hero driven against an edge was always
        // carried up it.)
        if (!j.mist) {
            EXPECT_LT(j.rise, 2.0f);
        }
    }

    Fixture f_;
};

TEST_P(StepJumps, EveryJumpAgainstAStepLeavesTheGround) {
    const std::vector<Face> faces = stepFaces(groundPieces(f_));
    ASSERT_EQ(static_cast<int>(faces.size()), GetParam().faces);
    for (const Face& face : faces) {
        SCOPED_TRACE("the step side at x " + std::to_string(face.x));
        // Standing still against it: every tap jumps and the hero comes down there again.
        walkInto(face, false);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("standing, tap " + std::to_string(i + 1));
            expectAJump(tap());
            f_.runSeconds(0.6f);
        }
        // Pressed against it with the arrow held, each time walked into it again.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("arrow held, tap " + std::to_string(i + 1));
            walkInto(face, true);
            expectAJump(tap());
            f_.up(arrow(face));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, StepJumps,
                         ::testing::Values(StepLevel{2, 17}, StepLevel{3, 14}, StepLevel{4, 8},
                                           StepLevel{5, 18}, StepLevel{6, 5}, StepLevel{7, 15},
                                           StepLevel{8, 14}, StepLevel{9, 24}, StepLevel{10, 6},
                                           StepLevel{11, 10}, StepLevel{12, 7}, StepLevel{13, 11},
                                           StepLevel{14, 10}, StepLevel{15, 3}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.scene);
                         });

// Running up a hill of steps with the arrow held, jumping as the next step's side comes
// near. A running jump carries about 9 units: on treads narrower than that, a jump up
// one step came down against the side of the next, and the hero hung there in the air
// on the lip of the step's rock (below the step's ground, so no jump was taken) for as
// long as the arrow was held.
struct HillClimb {
    int scene;
    float from = 0;  ///< where the run starts, on the ground before the hill
    float to = 0;    ///< past the ledge at the hill's top, on the ground again
};

void PrintTo(const HillClimb& h, std::ostream* os) {
    *os << "level " << h.scene << " from x " << h.from;
}

class HillClimbs : public ::testing::TestWithParam<HillClimb> {
protected:
    void SetUp() override {
        f_.loadScene(std::to_string(GetParam().scene));
        f_.runSeconds(6.4f);
        setEnemyCollisions(f_.game().layers(), kLevelEnemyLayers, false);
        pieces_ = groundPieces(f_);
    }

    // The start of the nearest step ahead that stands one step above the hero's feet.
    float nextStep(float x, float feet) const {
        float best = 1e9f;
        for (const Piece& p : pieces_) {
            const float rise = p.top - feet;
            if (p.x0 > x && rise > 0.35f && rise < 1.05f) best = std::min(best, p.x0);
        }
        return best;
    }
    // The end of the piece under the hero's middle, at the height of its feet.
    float groundEnd(float x, float feet) const {
        for (const Piece& p : pieces_)
            if (p.x0 <= x && x <= p.x1 && std::abs(p.top - feet) < 0.1f) return p.x1;
        return 1e9f;
    }

    Fixture f_;
    std::vector<Piece> pieces_;
};

TEST_P(HillClimbs, ARunningJumpUpEachStepNeverHangsOnTheSideOfTheNext) {
    const HillClimb h = GetParam();
    // How near the step's side (or the edge of a tread, when the next step lies beyond a
    // gap) the jump is pressed: early, in time, late.
    for (float lead : {2.5f, 2.0f, 1.5f, 1.0f, 0.6f, 0.3f}) {
        SCOPED_TRACE("jumping " + std::to_string(lead) + " units before each step");
        Object& hero = f_.obj("anakarakter");
        anakarakterkontrol& ctl = f_.comp<anakarakterkontrol>("anakarakter");
        hero.setPosition({h.from, 1.005f, 0});
        hero.body()->setVelocity({0, 0});
        f_.down("Controls/right");
        int hanging = 0;
        bool ready = true;
        for (int frame = 0; frame < 600 && hero.position().x < h.to; ++frame) {
            const Vec3 p = hero.position();
            const float feet = p.y - 1.0f;
            const float front = p.x + 0.5f;
            const float step = nextStep(front, feet);
            const float edge = groundEnd(p.x, feet);
            const bool beyondAGap = step > edge && step - edge < 9;
            // One press a jump: the next waits until the hero has left the ground.
            if (ready && ctl.motion.newGrounded &&
                (step - front < lead || (beyondAGap && edge - p.x < lead))) {
                f_.click("Controls/jump");
                ready = false;
            }
            f_.run(1);
            ready = ready || !ctl.motion.newGrounded;
            // Held in the air with nothing under the feet.
            const Vec2 v = hero.body()->velocity();
            const bool still = std::abs(v.y) < 0.01f && std::abs(v.x) < 0.01f;
            hanging = still && !ctl.motion.newGrounded ? hanging + 1 : 0;
            ASSERT_LT(hanging, 30) << "hangs at x " << p.x << " y " << p.y;
        }
        EXPECT_GE(hero.position().x, h.to) << "stopped at x " << hero.position().x;
        f_.up("Controls/right");
        f_.run(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, HillClimbs,
                         ::testing::Values(HillClimb{12, 478, 550}, HillClimb{13, 508, 580},
                                           HillClimb{15, 690, 760}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.scene);
                         });

}  // namespace
}  // namespace tf::testing
