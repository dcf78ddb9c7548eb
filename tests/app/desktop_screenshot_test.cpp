// The desktop front end without a display: a small scene drawn by the offscreen
// renderer and saved as a PNG, then read back pixel by pixel (sprite placement, pivot,
// mirroring, placeholders, widgets and their pressed look, dialogs dimming the screen,
// letterboxing).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "app/sprite_atlas.h"
#include "host/component.h"
#include "host/game.h"
#include "host/log.h"
#include "host/scene.h"
#include "host/sprite.h"
#include "host/widgets.h"
#include "progress/store_keys.h"
#include "support/picture.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// A data folder with one sheet "test": a 4 × 2 picture, left half red, right half blue,
// one pixel per world unit, pivot in the middle.
struct DataDir {
    DataDir() {
        root = fs::temp_directory_path() / ("tf_desktop_" + std::to_string(::getpid()));
        fs::create_directories(root / "assets/sprites");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                const Uint32 c = x < 2 ? SDL_MapRGBA(s->format, 255, 0, 0, 255)
                                       : SDL_MapRGBA(s->format, 0, 0, 255, 255);
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = c;
            }
        IMG_SavePNG(s, (root / "assets/sprites/test.png").c_str());
        SDL_FreeSurface(s);
        std::ofstream(root / "assets/sprites/test.json")
            << R"({"image": "test.png", "pixelsPerUnit": 1, "frames": {"block": {"rect": [0, 0, 4, 2]}}})";
    }
    ~DataDir() { fs::remove_all(root); }
    fs::path root;
};

using testing::Picture;

::testing::AssertionResult near(SDL_Color got, SDL_Color want) {
    const auto d = [](int a, int b) { return std::abs(a - b) <= 3; };
    if (d(got.r, want.r) && d(got.g, want.g) && d(got.b, want.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") want ("
           << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
}

struct ShotWorld {
    ShotWorld() : game(Services{}) {
        Scene& s = game.replaceScene(std::make_unique<Scene>(game, -1, "shot"));
        Object& cam = s.create("Main Camera");
        cam.addCamera().orthoSize = 5;
        cam.camera()->background = {0, 1, 0, 1};
        cam.setLocalPosition({0, 0, -10});
        block = &s.create("Block");
        block->addSprite().sprite.name = "test/block";
        ghost = &s.create("Ghost");
        ghost->addSprite().sprite.name = "nowhere/ghost";
        ghost->setLocalPosition({-7, 3, 0});
        Object& canvas = s.create("Canvas");
        button = &s.create("Pause", &canvas);
        button->addButton();
        button->addImage().color = {1, 1, 0, 1};
        UiRect& r = button->addUi();
        r.anchor = {1, 1};
        r.offset = {-100, -100};
        r.size = {200, 200};
    }
    std::string shoot(DataDir& d, int w = 320, int h = 180) {
        DesktopOptions o;
        o.offscreen = true;
        o.width = w;
        o.height = h;
        o.dataDir = d.root.string();
        o.screenshotFile = (d.root / "shot.png").string();
        o.screenshotAt = 0;
        EXPECT_EQ(runDesktop(game, o), 0);
        return o.screenshotFile;
    }
    Game game;
    Object* block = nullptr;
    Object* ghost = nullptr;
    Object* button = nullptr;
};

constexpr SDL_Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255},
    kYellow{255, 255, 0, 255};

TEST(DesktopScreenshot, OffscreenPictureHasTheSceneInIt) {
    DataDir d;
    ShotWorld w;
    const std::string file = w.shoot(d);
    ASSERT_TRUE(fs::exists(file));
    Picture p(file);
    ASSERT_TRUE(p.s) << IMG_GetError();
    EXPECT_EQ(p.s->w, 320);
    EXPECT_EQ(p.s->h, 180);
    // 180 px for 10 world units: the 4 × 2 block spans x 124..196, y 72..108.
    EXPECT_TRUE(near(p.at(140, 90), kRed));
    EXPECT_TRUE(near(p.at(180, 90), kBlue));
    EXPECT_TRUE(near(p.at(5, 175), kGreen)) << "camera background";
    // The missing sprite is a 1 × 1 unit placeholder in its name's colour at (-7, 3).
    EXPECT_TRUE(near(p.at(160 - 126, 90 - 54), placeholderColour("nowhere/ghost")));
    // The button: 200 reference pixels at a quarter scale, 100 in from the top right.
    EXPECT_TRUE(near(p.at(295, 25), kYellow));
    // Drawing is logged for the missing sprite only, once.
    int lines = 0;
    for (const auto& l : w.game.log().lines())
        lines += l.find("nowhere/ghost") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(DesktopScreenshot, LooksFollowTheScene) {
    struct Case {
        const char* what;
        std::function<void(ShotWorld&)> change;
        int x, y;
        SDL_Color want;
    };
    const Case cases[] = {
        {"negative x scale mirrors",
         [](ShotWorld& w) {
             w.block->setLocalScale({-1, 1, 1});
         },
         140, 90, kBlue},
        {"tint multiplies",
         [](ShotWorld& w) {
             w.block->sprite()->color = {0, 0, 0, 1};
         },
         180,
         90,
         {0, 0, 0, 255}},
        {"renderer off", [](ShotWorld& w) { w.block->sprite()->enabled = false; }, 180, 90, kGreen},
        {"object off", [](ShotWorld& w) { w.block->setActive(false); }, 140, 90, kGreen},
        {"camera moved",
         [](ShotWorld& w) {
             w.game.scene()->byPath("Main Camera")->setLocalPosition({2, 0, -10});
         },
         140 - 36, 90, kRed},
        {"pressed button darkens",
         [](ShotWorld& w) { w.button->button()->pressed = 1; },
         295,
         25,
         {199, 199, 0, 255}},
        {"panel scaled away",
         [](ShotWorld& w) {
             w.button->setLocalScale({0, 0, 0});
         },
         295, 25, kGreen},
        {"touch control drawn while touch is in use",
         [](ShotWorld& w) { w.button->ui()->touchOnly = true; }, 295, 25, kYellow},
        {"touch control hidden while keys are in use",
         [](ShotWorld& w) {
             w.button->ui()->touchOnly = true;
             w.game.input().setKeysInUse(true);
         },
         295, 25, kGreen},
        {"canvas scaled away",
         [](ShotWorld& w) {
             w.game.scene()->byPath("Canvas")->setLocalScale({0, 0, 0});
         },
         295, 25, kGreen},
        {"an open dialog dims what lies behind it",
         [](ShotWorld& w) {
             Object& ask = w.game.scene()->create("Ask", w.game.scene()->byPath("Canvas"));
             ask.addImage().color = {0, 0, 1, 1};
             UiRect& r = ask.addUi();
             r.anchor = {0, 0};
             r.offset = {100, 100};
             r.size = {100, 100};
             r.modal = true;
         },
         295,
         25,
         {115, 115, 0, 255}},
        {"a dialog scaled away dims nothing",
         [](ShotWorld& w) {
             Object& ask = w.game.scene()->create("Ask", w.game.scene()->byPath("Canvas"));
             ask.addImage();
             ask.addUi().modal = true;
             ask.setLocalScale({0, 0, 0});
         },
         295, 25, kYellow},
        {"a big picture, stretched once for the software renderer, is tinted alike",
         [](ShotWorld& w) {
             w.block->setLocalScale({4, 4, 1});  // 288 x 144 window pixels
             w.block->sprite()->color = {0.5f, 1, 1, 0.5f};
         },
         100,
         90,
         {64, 128, 0, 255}},
        {"a big opaque picture is copied whole",
         [](ShotWorld& w) {
             w.block->setLocalScale({4, 4, 1});
         },
         250, 150, kBlue},
        {"z orders before sortOrder",
         [](ShotWorld& w) {
             // A big placeholder behind (z 1) and one in front (z 0, lower sortOrder).
             Object& back = w.game.scene()->create("Back");
             back.addSprite().sprite.name = "a/back";
             back.sprite()->size = {4, 4};
             back.setLocalPosition({0, 0, 1});
             back.sortOrder = 100;
         },
         140, 90, kRed},
    };
    for (const Case& c : cases) {
        DataDir d;
        ShotWorld w;
        c.change(w);
        Picture p(w.shoot(d));
        ASSERT_TRUE(p.s) << c.what;
        EXPECT_TRUE(near(p.at(c.x, c.y), c.want)) << c.what;
    }
}

// A backdrop layer slides by its parallax share of a camera move; with reduce motion its
// slide against the world is halved. The block's red half is found in the picture (18
// window pixels per unit; at rest its top left is at 124, 72) after the camera moved by
// (4, 2).
TEST(DesktopScreenshot, ParallaxLayersFollowTheirShareOfTheCamera) {
    struct Case {
        float parallax;
        bool reduceMotion;
        float drawnShare;  // of the camera's move
    };
    const Case cases[] = {
        {1, false, 1}, {0.5f, false, 0.5f}, {0.25f, false, 0.25f}, {0, false, 0},
        {1, true, 1},  {0.5f, true, 0.75f}, {0, true, 0.5f},
    };
    constexpr float kPixelsPerUnit = 18, kMoveX = 4, kMoveY = 2;
    for (const Case& c : cases) {
        DataDir d;
        ShotWorld w;
        w.block->parallax = c.parallax;
        w.game.store().setInt(progress::kReduceMotion, c.reduceMotion ? 1 : 0);
        w.game.scene()->byPath("Main Camera")->setLocalPosition({kMoveX, kMoveY, -10});
        Picture p(w.shoot(d));
        ASSERT_TRUE(p.s);
        int left = p.s->w, top = p.s->h;
        for (int y = 0; y < p.s->h; ++y)
            for (int x = 0; x < p.s->w; ++x)
                if (near(p.at(x, y), kRed)) left = std::min(left, x), top = std::min(top, y);
        const std::string what = "parallax " + std::to_string(c.parallax) +
                                 (c.reduceMotion ? " with reduce motion" : "");
        ASSERT_LT(left, p.s->w) << what << ": the block is out of view";
        EXPECT_NEAR(static_cast<float>(124 - left), c.drawnShare * kMoveX * kPixelsPerUnit, 1.5f)
            << what;
        EXPECT_NEAR(static_cast<float>(top - 72), c.drawnShare * kMoveY * kPixelsPerUnit, 1.5f)
            << what;
    }
}

// Landscape windows from 4:3 to 21:9 are filled: the world's view keeps its height and
// widens, the button keeps to the window's top right. Beyond those shapes there are bars.
TEST(DesktopScreenshot, EveryLandscapeShapeIsFilledUpToItsLimits) {
    constexpr SDL_Color kBlack{0, 0, 0, 255};
    struct Spot {
        int x, y;
        SDL_Color want;
    };
    struct Case {
        const char* what;
        int w, h;
        std::vector<Spot> spots;
    };
    // The world is 18 window pixels per unit at 180 pixels high: the 4 x 2 block is 72 x 36
    // around the picture's centre; the 200 px button is 50 px in from the corner.
    const Case cases[] = {
        {"16:9",
         320,
         180,
         {{5, 90, kGreen}, {140, 90, kRed}, {180, 90, kBlue}, {295, 25, kYellow}}},
        {"20:9: no bars, a wider world",
         400,
         180,
         {{2, 90, kGreen},
          {397, 170, kGreen},
          {180, 90, kRed},
          {220, 90, kBlue},
          {375, 25, kYellow}}},
        {"3:1: bars beyond 21:9",
         480,
         180,
         {{10, 90, kBlack},
          {470, 90, kBlack},
          {35, 90, kGreen},
          {220, 90, kRed},
          {425, 25, kYellow}}},
        {"6:5: bars above and below 4:3",
         240,
         200,
         {{120, 5, kBlack},
          {120, 195, kBlack},
          {5, 100, kGreen},
          {100, 100, kRed},
          {215, 35, kYellow}}},
    };
    for (const Case& c : cases) {
        DataDir d;
        ShotWorld w;
        Picture p(w.shoot(d, c.w, c.h));
        ASSERT_TRUE(p.s) << c.what;
        EXPECT_EQ(p.s->w, c.w) << c.what;
        for (const Spot& s : c.spots)
            EXPECT_TRUE(near(p.at(s.x, s.y), s.want)) << c.what << " at " << s.x << ", " << s.y;
        // What counts as on screen for the game is what the window shows.
        const float shape = static_cast<float>(std::min(c.w, c.h * 21 / 9)) /
                            static_cast<float>(std::min(c.h, c.w * 3 / 4));
        EXPECT_NEAR(w.game.scene()->byPath("Main Camera")->camera()->aspect, shape, 0.02f)
            << c.what;
    }
}

// Counts the application pause and resume calls it gets.
class PauseSeen : public Component {
    TF_COMPONENT(PauseSeen)
public:
    void applicationPause() override { ++pauses; }
    int pauses = 0;
};

// A window taller than wide shows a notice to turn the phone instead of a small game, and
// the game is paused as when it is sent away.
TEST(DesktopScreenshot, PortraitShowsTheTurnNoticeAndPauses) {
    DataDir d;
    ShotWorld w;
    auto& seen = static_cast<PauseSeen&>(w.block->addComponent(std::make_unique<PauseSeen>()));
    Picture p(w.shoot(d, 180, 320));
    ASSERT_TRUE(p.s);
    EXPECT_EQ(p.s->h, 320);
    EXPECT_TRUE(near(p.at(3, 3), {23, 28, 56, 255})) << "the notice's background";
    EXPECT_TRUE(near(p.at(90, 134), {60, 90, 150, 255})) << "the phone's screen";
    int light = 0, world = 0;
    for (int y = 0; y < 320; y += 2)
        for (int x = 0; x < 180; x += 2) {
            const SDL_Color c = p.at(x, y);
            light += c.r > 200 && c.g > 200 && c.b > 180;
            world += near(c, kGreen) || near(c, kRed) || near(c, kYellow);
        }
    EXPECT_GT(light, 20) << "its words";
    EXPECT_EQ(world, 0) << "none of the game shows";
    EXPECT_EQ(seen.pauses, 1);
}

TEST(DesktopSpriteAtlas, SheetsPicturesAndBrokenDescriptions) {
    DataDir d;
    const fs::path sprites = d.root / "assets/sprites";
    fs::create_directories(sprites / "pics");
    fs::copy_file(sprites / "test.png", sprites / "pics/dot.png");
    std::ofstream(sprites / "bad.json")
        << R"({"image": "test.png", "frames": {"a": {"rect": [0, 0]}}})";
    std::ofstream(sprites / "feet.json")
        << R"({"image": "test.png", "pixelsPerUnit": 2, "pivot": [0.5, 0], "frames": {"a": {"rect": [2, 0, 2, 2]},
              "b": {"rect": [0, 0, 2, 2], "pivot": [0, 1], "pixelsPerUnit": 4}}})";
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(r);
    Log log;
    {
        SpriteAtlas atlas(r, d.root.string(), log);
        const SpriteFrame* a = atlas.find("feet/a");
        ASSERT_TRUE(a);
        EXPECT_EQ(a->src.x, 2);
        EXPECT_EQ(a->pivot, (Vec2{0.5f, 0}));
        EXPECT_EQ(a->worldSize(), (Vec2{1, 1}));
        const SpriteFrame* b = atlas.find("feet/b");
        ASSERT_TRUE(b);
        EXPECT_EQ(b->pivot, (Vec2{0, 1}));
        EXPECT_EQ(b->worldSize(), (Vec2{0.5f, 0.5f}));
        const SpriteFrame* dot = atlas.find("pics/dot");
        ASSERT_TRUE(dot) << "a whole picture when there is no sheet";
        EXPECT_EQ(dot->src.w, 4);
        EXPECT_EQ(dot->pixelsPerUnit, 100);
        EXPECT_FALSE(atlas.find("bad/a"));
        EXPECT_FALSE(atlas.find("bad/a"));
        EXPECT_FALSE(atlas.find("feet/none"));
    }
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[0].find("bad.json: frame \"a\": rect is [x, y, w, h]"), std::string::npos)
        << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("no sprite \"bad/a\""), std::string::npos);
    EXPECT_NE(log.lines()[2].find("no sprite \"feet/none\""), std::string::npos);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace tf
