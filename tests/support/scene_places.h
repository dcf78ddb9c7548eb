#pragma once
/// Where everything of a scene is, and a comparison of two scenes by it: what a replay, a
/// ghost or a level entered another way must reproduce exactly.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/object.h"
#include "host/scene.h"

namespace tf::testing {

inline std::vector<std::pair<std::string, Vec3>> places(Scene& s) {
    std::vector<std::pair<std::string, Vec3>> out;
    for (const auto& o : s.objects()) out.emplace_back(o->path(), o->position());
    return out;
}

/// Every object of `a` and `b` by path and place, in order; the first few that differ are
/// named (`inA`, `inB` say which scene is which).
inline void expectSamePlaces(Scene& a, Scene& b, const std::string& inA, const std::string& inB) {
    const auto pa = places(a), pb = places(b);
    ASSERT_EQ(pa.size(), pb.size());
    int moved = 0;
    for (std::size_t i = 0; i < pa.size(); ++i) {
        const bool same = pa[i].first == pb[i].first && pa[i].second.x == pb[i].second.x &&
                          pa[i].second.y == pb[i].second.y;
        if (!same && ++moved <= 3)
            ADD_FAILURE() << pa[i].first << " at " << pa[i].second.x << ", " << pa[i].second.y
                          << " " << inA << ", " << pb[i].second.x << ", " << pb[i].second.y << " "
                          << inB;
    }
    EXPECT_EQ(moved, 0);
}

}  // namespace tf::testing
