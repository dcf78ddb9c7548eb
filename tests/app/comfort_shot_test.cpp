// The comfort settings in offscreen pictures of the desktop front end, drawn with the
// game's own pictures: larger text is larger and still inside its button; shapes put
// shapes of their own on the form buttons, the hero, spikes and lava, which differ in
// brightness, not only in hue; reduced motion lets a cloud travel a quarter as far. With
// every option off the pictures are the game's own.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/comfort_look.h"
#include "app/desktop.h"
#include "host/ad_service.h"
#include "support/fixture.h"
#include "support/picture.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kW = 1280, kH = 720;  // the reference size: one picture pixel a reference pixel
constexpr float kPpu = kH / 10.0f;  // the scenes' camera shows 10 units of height

struct Shot : testing::Picture {
    explicit Shot(const std::string& file) : Picture(file) { fs::remove(file); }
    /// Brightness alone, as an eye that tells no hues apart sees it (0..255).
    int luma(int x, int y) const {
        const SDL_Color c = at(x, y);
        return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
    }
    bool sameAs(const Shot& o) const {
        if (!s || !o.s || s->w != o.s->w || s->h != o.s->h) return false;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const SDL_Color a = at(x, y), b = o.at(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) return false;
            }
        return true;
    }
};

/// Picture pixels, y down.
struct Box {
    int x, y, w, h;
};

/// The frame at `at` seconds of the game in `f`, drawn offscreen at the reference size.
std::string shoot(testing::Fixture& f, float at, const std::string& name) {
    DesktopOptions o;
    o.offscreen = true;
    o.width = kW;
    o.height = kH;
    o.screenshotFile = (fs::temp_directory_path() /
                        ("tf_comfort_" + name + "_" + std::to_string(::getpid()) + ".png"))
                           .string();
    o.screenshotAt = at;
    EXPECT_EQ(runDesktop(f.game(), o), 0);
    return o.screenshotFile;
}

/// The comfort settings as the page writes them; `none` leaves every key absent.
struct Comfort {
    bool none = false;
    int reduceMotion = 0, largerText = 0, shapes = 0;
};

void store(testing::Fixture& f, const Comfort& c) {
    if (c.none) return;
    f.store().setInt("settings.reduceMotion", c.reduceMotion);
    f.store().setInt("settings.largerText", c.largerText);
    f.store().setInt("settings.shapes", c.shapes);
}

// --- larger text ----------------------------------------------------------------------

/// The comfort page's "Larger text" button, 520 × 64, in picture pixels.
constexpr Box kTextButton{380, 290, 520, 64};
constexpr SDL_Color kButton{140, 199, 245, 255};  // its colour, 0.55 0.78 0.96

bool isButton(SDL_Color c) {
    return std::abs(c.r - kButton.r) <= 3 && std::abs(c.g - kButton.g) <= 3 &&
           std::abs(c.b - kButton.b) <= 3;
}

/// The rows of `b` (and 12 beyond each edge) holding letter pixels, top and bottom. Off
/// the button a letter is told by its dark brown (0.15 0.1 0.05) from the blue panel.
std::pair<int, int> letterRows(const Shot& p, Box b) {
    int top = -1, bottom = -1;
    for (int y = b.y - 12; y < b.y + b.h + 12; ++y)
        for (int x = b.x + 4; x < b.x + b.w - 4; ++x) {
            const SDL_Color c = p.at(x, y);
            const bool letter = y >= b.y && y < b.y + b.h ? !isButton(c) : c.b < 30 && c.r > c.b;
            if (!letter) continue;
            if (top < 0) top = y;
            bottom = y;
            break;
        }
    return {top, bottom};
}

std::string shootComfortPage(const Comfort& c, const std::string& name) {
    ScriptedAdService ads;
    testing::Fixture f;
    f.game().setAds(&ads);
    store(f, c);
    f.loadScene("AnaMenu");
    f.run(2);
    f.click("Menu/Panels/SettingsPanel/Comfort");
    return shoot(f, 0.2f, name);
}

TEST(ComfortShot, LargerTextIsTallerAndStaysInItsButton) {
    const Shot off(shootComfortPage({}, "text_off"));
    const Shot on(shootComfortPage({.largerText = 1}, "text_on"));
    ASSERT_TRUE(off.s && on.s) << IMG_GetError();
    const auto [offTop, offBottom] = letterRows(off, kTextButton);
    const auto [onTop, onBottom] = letterRows(on, kTextButton);
    ASSERT_GE(offTop, 0) << "no letters on the button";
    ASSERT_GE(onTop, 0);
    const int offHeight = offBottom - offTop + 1, onHeight = onBottom - onTop + 1;
    EXPECT_GE(onHeight * 100, offHeight * 118) << offHeight << " px grew to " << onHeight;
    EXPECT_GE(onTop, kTextButton.y) << "letters above the button";
    EXPECT_LT(onBottom, kTextButton.y + kTextButton.h) << "letters below the button";
}

// --- shapes as well as colours ---------------------------------------------------------

/// Spikes, lava, the hero in `form` and the three form buttons, each where a box below
/// says, on a black background.
json hazardsScene(const char* heroPicture) {
    const auto sprite = [](const char* name, const char* picture, json at, json scale) {
        return json{
            {"name", name}, {"position", at}, {"scale", scale}, {"sprite", {{"sprite", picture}}}};
    };
    const auto button = [](const char* name, float x) {
        return json{{"name", name},
                    {"ui", {{"anchor", {0, 0}}, {"offset", {x, 100}}, {"size", {160, 160}}}},
                    {"image", {{"sprite", std::string("ui/") + name}}}};
    };
    return {{"objects",
             {{{"name", "Main Camera"},
               {"position", {0, 0, -10}},
               {"camera", {{"orthoSize", 5}, {"background", {0, 0, 0, 1}}}}},
              sprite("Spikes", "props/spikes", {-4, 2.5, 0}, {4, 4, 1}),
              sprite("Lava", "props/lava", {4, 2.5, 0}, {4, 4, 1}),
              sprite("anakarakter", heroPicture, {5, -1.5, 0}, {2, 2, 1}),
              {{"name", "Canvas"},
               {"children", {button("wizard", 150), button("crow", 350), button("wolf", 550)}}}}}};
}

std::string shootHazards(const Comfort& c, const char* heroPicture, const std::string& name) {
    testing::Fixture f;
    store(f, c);
    f.load(json(hazardsScene(heroPicture)).dump());
    return shoot(f, 0, name);
}

/// Where the scene's things are drawn (world units to picture pixels around the centre).
Box worldBox(float cx, float cy, float w, float h) {
    return {static_cast<int>(std::lround(kW / 2.0f + (cx - w / 2) * kPpu)),
            static_cast<int>(std::lround(kH / 2.0f - (cy + h / 2) * kPpu)),
            static_cast<int>(std::lround(w * kPpu)), static_cast<int>(std::lround(h * kPpu))};
}
const Box kSpikes = worldBox(-4, 2.5f, 4, 1.75f);  // 16 × 7 grid pixels at 16 a unit, × 4
const Box kLava = worldBox(4, 2.5f, 4, 2);         // 16 × 8
/// The band the shaped pictures add: the spikes' two bottom rows, the lava's third and
/// fourth (a grid pixel is 18 picture pixels).
const Box kSpikesBand{kSpikes.x, kSpikes.y + 5 * 18, kSpikes.w, 2 * 18};
const Box kLavaBand{kLava.x, kLava.y + 2 * 18, kLava.w, 2 * 18};
/// The space over the hero's head where the mark of the form that `heroPicture` shows
/// goes: the picture is 4 units high at this scale, its top at 0.5.
Box overHero(const char* heroPicture) {
    return worldBox(5, 0.9f - formMark(heroPicture).drop * 4, 0.9f, 0.7f);
}
/// The lower right corners of the form buttons, where their badges are.
Box badgeCorner(int x) {
    return {x + 10, kH - 100 - 80 + 90, 70, 70};
}
const Box kBadges[] = {badgeCorner(150), badgeCorner(350), badgeCorner(550)};

/// The pixels of `b` brighter than `threshold`, row by row.
std::vector<bool> brightMask(const Shot& p, Box b, int threshold) {
    std::vector<bool> m;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) m.push_back(p.luma(x, y) > threshold);
    return m;
}

int count(const std::vector<bool>& m) {
    return static_cast<int>(std::count(m.begin(), m.end(), true));
}

/// The share of the places lit in either of two masks of the same size that only one
/// of them lights: 0 for one shape twice, 1 for two that do not meet.
float apart(const std::vector<bool>& a, const std::vector<bool>& b) {
    int either = 0, one = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        either += a[i] || b[i];
        one += a[i] != b[i];
    }
    return either ? static_cast<float>(one) / static_cast<float>(either) : 0;
}

/// Pixels of `b` whose brightness moved by more than 60 from `from` to `to`.
int brighterOrDarker(const Shot& from, const Shot& to, Box b) {
    int n = 0;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) n += std::abs(from.luma(x, y) - to.luma(x, y)) > 60;
    return n;
}

/// The mean brightness of `b`: a mask above it keeps a pattern's light half.
int meanLuma(const Shot& p, Box b) {
    long sum = 0;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) sum += p.luma(x, y);
    return static_cast<int>(sum / std::max(1, b.w * b.h));
}

TEST(ComfortShot, ShapesOffIsTheGamesOwnPicture) {
    const Shot none(shootHazards({.none = true}, "hero/crow_idle_0", "none"));
    const Shot off(shootHazards({}, "hero/crow_idle_0", "off"));
    ASSERT_TRUE(none.s && off.s) << IMG_GetError();
    EXPECT_TRUE(off.sameAs(none));
    EXPECT_EQ(count(brightMask(off, overHero("hero/crow_idle_0"), 30)), 0) << "no mark";
    // The wizard's beard reaches into its corner; a badge would fill it.
    for (const Box& b : kBadges) EXPECT_LT(count(brightMask(off, b, 230)), 400) << "no badge";
}

TEST(ComfortShot, FormButtonsCarryBadgesOfDifferentShapes) {
    const Shot on(shootHazards({.shapes = 1}, "hero/crow_idle_0", "badges"));
    ASSERT_TRUE(on.s) << IMG_GetError();
    std::vector<std::vector<bool>> badges;
    for (const Box& b : kBadges) {
        badges.push_back(brightMask(on, b, 230));
        EXPECT_GT(count(badges.back()), 900) << "a white badge";
    }
    // Circle, triangle and diamond.
    for (std::size_t i = 0; i < badges.size(); ++i)
        for (std::size_t j = i + 1; j < badges.size(); ++j)
            EXPECT_GT(apart(badges[i], badges[j]), 0.3f) << "buttons " << i << " and " << j;
}

TEST(ComfortShot, TheHerosMarkHasTheShapeOfItsForm) {
    const char* forms[] = {"hero/wizard_idle_0", "hero/crow_idle_0", "hero/wolf_idle_0"};
    std::vector<std::vector<bool>> marks;
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        const Shot on(shootHazards({.shapes = 1}, form, "mark"));
        ASSERT_TRUE(on.s) << IMG_GetError();
        marks.push_back(brightMask(on, overHero(form), 200));
        EXPECT_GT(count(marks.back()), 200) << "a white mark over the hero";
    }
    for (std::size_t i = 0; i < marks.size(); ++i)
        for (std::size_t j = i + 1; j < marks.size(); ++j)
            EXPECT_GT(apart(marks[i], marks[j]), 0.3f) << forms[i] << " and " << forms[j];
}

TEST(ComfortShot, SpikesAndLavaCarryPatternsThatDifferInBrightness) {
    const Shot off(shootHazards({}, "hero/crow_idle_0", "hazards_off"));
    const Shot on(shootHazards({.shapes = 1}, "hero/crow_idle_0", "hazards_on"));
    ASSERT_TRUE(off.s && on.s) << IMG_GetError();
    // A band whose brightness, not only its hue, changed.
    EXPECT_GT(brighterOrDarker(off, on, kSpikesBand), kSpikesBand.w * kSpikesBand.h / 4);
    EXPECT_GT(brighterOrDarker(off, on, kLavaBand), kLavaBand.w * kLavaBand.h / 4);
    // The zigzag and the wave, each as its light half: different shapes.
    const std::vector<bool> zigzag = brightMask(on, kSpikesBand, meanLuma(on, kSpikesBand));
    const std::vector<bool> wave = brightMask(on, kLavaBand, meanLuma(on, kLavaBand));
    EXPECT_GT(apart(zigzag, wave), 0.4f);
}

// --- reduced motion ---------------------------------------------------------------------

/// The leftmost lit column of the picture's middle row band, where the cloud is.
int cloudLeft(const Shot& p) {
    for (int x = 0; x < kW; ++x)
        for (int y = kH / 2 - 40; y < kH / 2 + 40; y += 2)
            if (p.luma(x, y) > 40) return x;
    return -1;
}

std::string shootCloud(const Comfort& c, float at, const std::string& name) {
    testing::Fixture f;
    store(f, c);
    f.load(json{{"objects",
                 {{{"name", "Main Camera"},
                   {"position", {0, 0, -10}},
                   {"camera", {{"orthoSize", 5}, {"background", {0, 0, 0, 1}}}}},
                  {{"name", "Cloud"},
                   {"scale", {3, 3, 1}},
                   {"sprite", {{"sprite", "props/cloud"}}},
                   {"components", {{{"type", "bulutkontrolscript"}}}}}}}}
               .dump());
    return shoot(f, at, name);
}

TEST(ComfortShot, ReducedMotionCloudTravelsAQuarterAsFar) {
    float travel[2] = {0, 0};
    for (const int calm : {0, 1}) {
        SCOPED_TRACE(calm ? "reduce motion" : "off");
        const Shot first(shootCloud({.reduceMotion = calm}, 0, "cloud_first"));
        const Shot later(shootCloud({.reduceMotion = calm}, 3, "cloud_later"));
        ASSERT_TRUE(first.s && later.s) << IMG_GetError();
        ASSERT_GE(cloudLeft(first), 0) << "the cloud is drawn";
        travel[calm] = static_cast<float>(cloudLeft(later) - cloudLeft(first));
    }
    EXPECT_NEAR(travel[0], 3 * kPpu, 6) << "1 unit a second for 3 s";
    EXPECT_NEAR(travel[1], travel[0] / 4, 6);
}

}  // namespace
}  // namespace tf
