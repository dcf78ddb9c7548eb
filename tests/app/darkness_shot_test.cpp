// The darkness of the dark levels drawn offscreen by SDL's software renderer and read
// back: a small dark scene from a snippet (the dark far from lights, the unlit colour in
// a light's middle, lights that are switched off, the widgets over it left undarkened),
// then a real dark level in the wolf's light and without it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/desktop.h"
#include "support/fixture.h"
#include "support/picture.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

constexpr int kW = 640, kH = 360;  // 36 pixels a world unit with orthoSize 5

struct Shot : testing::Picture {
    explicit Shot(const std::string& file) : Picture(file) { fs::remove(file); }
    /// Mean of red, green and blue over the rectangle, 0..255.
    float brightness(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2, ++n) {
                const SDL_Color c = at(x, y);
                sum += (c.r + c.g + c.b) / 3.0;
            }
        return n ? static_cast<float>(sum / n) : 0;
    }
};

std::string shoot(testing::Fixture& f, const char* name, float at = 0.05f) {
    DesktopOptions o;
    o.offscreen = true;
    o.width = kW;
    o.height = kH;
    o.dataDir = TF_DATA_DIR;
    o.screenshotFile = (fs::temp_directory_path() / ("tf_dark_" + std::string(name) + "_" +
                                                     std::to_string(::getpid()) + ".png"))
                           .string();
    o.screenshotAt = at;
    EXPECT_EQ(runDesktop(f.game(), o), 0);
    return o.screenshotFile;
}

::testing::AssertionResult near(SDL_Color got, SDL_Color want, int tolerance) {
    const auto d = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (d(got.r, want.r) && d(got.g, want.g) && d(got.b, want.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") want ("
           << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
}

// The unlit world: the camera's background, 0.8 0.6 0.4.
constexpr SDL_Color kUnlit{204, 153, 102, 255};
// Full darkness of colour 0.1 0.1 0.2 over it.
constexpr SDL_Color kDark{20, 15, 20, 255};
constexpr SDL_Color kBadge{255, 255, 0, 255};

// A lamp at the view's middle, radius 2 units (72 pixels), and a badge widget in the
// top left corner; `darkness`, `lamp` and `holder` are put into the snippet.
std::string snippet(const std::string& darkness, const std::string& lamp,
                    const std::string& holder) {
    return R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10],
       "camera": {"orthoSize": 5, "background": [0.8, 0.6, 0.4], "darkColor": [0.1, 0.1, 0.2])" +
           darkness + R"(}},
      {"name": "Holder")" +
           holder + R"(, "children": [
        {"name": "Lamp", "light": {"radius": 2)" +
           lamp + R"(}}]},
      {"name": "Canvas", "children": [
        {"name": "Badge", "image": {"color": [1, 1, 0, 1]},
         "ui": {"anchor": [0, 1], "offset": [100, -100], "size": [100, 100]}}]}]})";
}

struct DarkCase {
    const char* name;
    std::string darkness, lamp, holder;
    SDL_Color middle;  ///< at the lamp
    int tolerance;
    SDL_Color far;  ///< in the view's corner, far from the lamp
};

TEST(DarknessShot, LightsCutIntoTheDarkAndTheWidgetsStayBright) {
    // The dark's 0.1 0.1 0.2 and half a white light: 0.6 0.6 0.7 of the unlit colour.
    constexpr SDL_Color half{122, 92, 71, 255};
    const DarkCase cases[] = {
        {"lit", R"(, "darkness": 1)", "", "", kUnlit, 8, kDark},
        {"half strength", R"(, "darkness": 1)", R"(, "strength": 0.5)", "", half, 10, kDark},
        {"switched off", R"(, "darkness": 1)", R"(, "enabled": false)", "", kDark, 4, kDark},
        {"its object inactive", R"(, "darkness": 1)", "", R"(, "active": false)", kDark, 4, kDark},
        {"no darkness", "", "", "", kUnlit, 3, kUnlit},
    };
    for (const DarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::Fixture f;
        f.load(snippet(c.darkness, c.lamp, c.holder));
        const Shot p(shoot(f, "snippet"));
        ASSERT_TRUE(p.s) << IMG_GetError();
        EXPECT_TRUE(near(p.at(kW / 2, kH / 2), c.middle, c.tolerance)) << "at the lamp";
        EXPECT_TRUE(near(p.at(kW - 10, kH - 10), c.far, 4)) << "far from the lamp";
        // Just beyond the lamp's radius the dark is whole.
        EXPECT_TRUE(near(p.at(kW / 2 + 80, kH / 2), c.far, 4)) << "beyond its radius";
        EXPECT_TRUE(near(p.at(50, 50), kBadge, 3)) << "the widget is drawn over the dark";
    }
}

// Level 9 after its camera flight, as the wizard and as the wolf: the ground around the
// hero is much brighter in the wolf's light.
TEST(DarknessShot, TheWolfsLightShowsTheWayInADarkLevel) {
    const auto around = [](const char* form) {
        testing::Fixture f;
        f.loadScene("9");
        f.runSeconds(8);
        if (form) f.down(std::string("Controls/") + form);
        f.run(2);
        const Shot p(shoot(f, form ? form : "wizard"));
        EXPECT_TRUE(p.s) << IMG_GetError();
        // Above the on-screen controls and below the stars: the hero and the ground ahead.
        return p.s ? p.brightness(kW / 4, kH / 4, kW * 3 / 4, kH * 3 / 4) : 0.0f;
    };
    const float wizard = around(nullptr), wolf = around("wolf");
    EXPECT_GT(wolf, wizard * 1.8f) << "wizard " << wizard << ", wolf " << wolf;
    EXPECT_LT(wizard, 60.0f) << "without the wolf's light the level is dark";
}

}  // namespace
}  // namespace tf
