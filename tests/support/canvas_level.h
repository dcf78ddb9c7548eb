#pragma once
// A level in scene 5 of the row that holds only the level canvas (pause button, pause
// panel, music): for the tests of what the canvas does by itself.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "host/scene_loader.h"
#include "support/fixture.h"

namespace tf::testing {

inline Scene& loadCanvasLevel(Fixture& f) {
    const nlohmann::json doc = nlohmann::json::parse(R"({
      "include": ["templates/level_canvas.json"],
      "objects": [{"template": "LevelCanvas"}]})");
    auto s = std::make_unique<Scene>(f.game(), 5, "Level5");
    std::string error;
    EXPECT_TRUE(f.loader().buildFromJson(*s, doc, "level", error)) << error;
    return f.game().replaceScene(std::move(s));
}

}  // namespace tf::testing
