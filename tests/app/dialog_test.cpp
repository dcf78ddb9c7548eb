// Dialogs (widgets with a modal `UiRect`): while one is shown, touches and keys reach
// only what is inside it. The menu's three questions on the real AnaMenu scene, a small
// scene for the keys, and the padlock covers that make a locked tile answer a tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/desktop_input.h"
#include "app/key_map.h"
#include "app/ui_layout.h"
#include "host/ad_service.h"
#include "host/animator.h"
#include "host/clock.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "support/fixture.h"

namespace tf {
namespace {

using testing::Fixture;

// Works out the frame afresh on every call, so a point taken before a panel slides is stale
// afterwards. It uses the same default `UiScreen{}` as the `buttonAt` calls below, so both speak
// of the same screen.
Vec2 centre(Fixture& f, const std::string& path) {
    return widgetFrame(&f.obj(path), UiScreen{}).center;
}

/// A full tap of the mouse at reference pixel `p`, then a frame.
void tap(Fixture& f, DesktopInput& in, Vec2 p) {
    // Press and release come before the frame, so the game sees a complete tap when `run(1)` steps
    // it.
    in.pointerDown(-1, p);
    in.pointerUp(-1, p);
    f.run(1);
}

// Each question is raised by the input a player would use, then the same point over the Back
// button is tried while the dialog is open and again once it is answered. Only the open dialog
// differs between the two tries.
TEST(DesktopDialogs, AMenuQuestionTakesEveryTouchUntilItIsAnswered) {
    struct Case {
        const char* what;
        const char* dialog;
        const char* answer;  ///< the button inside that closes it
    };
    const Case cases[] = {
        {"the quit question", "Menu/CikisYeri", "Menu/CikisYeri/No"},
        {"the advert offer", "Menu/ReklamYeri", "Menu/ReklamYeri/Close"},
        {"the stars notice", "Menu/GerekliYildiz", "Menu/GerekliYildiz/Ok"},
    };
    const std::string back = "Menu/Panels/LevelPanel/Back";
    const std::string tile = "Menu/Panels/LevelPanel/leveller/Level1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the fixture so that it is destroyed after it: the game is given a plain
        // pointer to this service.
        ScriptedAdService ads;
        Fixture f;
        f.game().setAds(&ads);
        f.store().setInt("kacincilevel", 16);
        if (std::string(c.dialog) == "Menu/ReklamYeri") {
            // Both times come from the fixture's clock, not the wall clock. The first lies 60 s
            // back and the second 1140 s ahead, so "now" falls one minute into a 20 minute span.
            const UtcSeconds now = f.clock().nowUtc();
            f.store().setText("canbir", formatDateTime(now - 60));
            f.store().setText("caniki", formatDateTime(now + 1140));
        }
        f.loadScene("AnaMenu");
        f.run(3);
        DesktopInput in(f.game(), KeyMap{});
        tap(f, in, centre(f, "Menu/Panels/MainPanel/Play"));
        f.runSeconds(1.5f);  // the level selection slides in
        // Kept to show later that nothing moved. The check below proves the slide has happened;
        // without it Back might not be on screen, and an ignored touch would prove nothing.
        const float levelsAt = f.obj("Menu/Panels").localPosition().x;
        ASSERT_LT(levelsAt, -1000);

        // Three ways in: the Escape key, a tap on the first tile, and a tap on tile 16, the value
        // stored above.
        if (std::string(c.dialog) == "Menu/CikisYeri") {
            f.key(Key::Escape);
            f.run(1);
        } else {
            tap(f, in,
                centre(f, std::string(c.dialog) == "Menu/ReklamYeri"
                              ? tile
                              : "Menu/Panels/LevelPanel/leveller/Level16"));
        }
        ASSERT_EQ(openDialog(f.scene()), &f.obj(c.dialog));
        // Beside the dialog a touch lands on nothing: the level selection stays.
        EXPECT_EQ(buttonAt(f.scene(), centre(f, back), UiScreen{}), nullptr);
        tap(f, in, centre(f, back));
        f.runSeconds(1);
        EXPECT_EQ(f.obj(back).button()->clickCount, 0);
        EXPECT_FLOAT_EQ(f.obj("Menu/Panels").localPosition().x, levelsAt);
        // The one load is AnaMenu itself; a second would mean a touch got through and changed the
        // scene.
        EXPECT_EQ(f.game().loads().size(), 1u);

        EXPECT_EQ(buttonAt(f.scene(), centre(f, c.answer), UiScreen{}), &f.obj(c.answer));
        tap(f, in, centre(f, c.answer));
        EXPECT_EQ(openDialog(f.scene()), nullptr);
        // The same point finds Back again, so the earlier null came from the dialog and not from a
        // wrong position.
        EXPECT_EQ(buttonAt(f.scene(), centre(f, back), UiScreen{}), &f.obj(back)) << "answered";
    }
}

TEST(DesktopDialogs, KeysPressOnlyWhatIsInsideAnOpenDialog) {
    Game game{Services{}};
    Scene& s = game.replaceScene(std::make_unique<Scene>(game, -1, "ui"));
    Object& canvas = s.create("Canvas");
    // Nothing in this small scene is added to handle the calls, so the test goes by `clickCount`
    // alone.
    const auto button = [&](const char* name, Object& parent, const std::string& op, int arg) {
        Object& o = s.create(name, &parent);
        o.addButton().onDown.push_back({"", "canvascontrolscript", op, arg});
        o.addUi();
        return &o;
    };
    Object* jump = button("Jump", canvas, "sicramakontrol1", 0);
    Object& dialog = s.create("Ask", &canvas);
    dialog.addImage();
    UiRect& r = dialog.addUi();
    r.size = {400, 300};
    r.modal = true;
    Object* resume = button("Resume", dialog, "butonSec", 2);
    DesktopInput in(game, KeyMap{});
    // The key is already up when the frame runs, so even the shortest press has to count.
    const auto press = [&](const char* key) {
        in.keyDown(key);
        in.keyUp(key);
        game.frame(0.02f);
    };

    press("Space");
    EXPECT_EQ(jump->button()->clickCount, 0) << "jump lies behind the dialog";
    press("Escape");
    EXPECT_EQ(resume->button()->clickCount, 1);
    // `modal` stays true: scaling to zero is enough for the dialog to stop holding back keys.
    dialog.setLocalScale({0, 0, 0});  // answered
    press("Space");
    // Exactly one: the Space pressed behind the dialog was dropped, not saved up until it closed.
    EXPECT_EQ(jump->button()->clickCount, 1);
}

TEST(DesktopDialogs, TheSceneFileSaysWhichPanelIsADialog) {
    Fixture f;
    f.load(R"({"objects": [{"name": "Ask", "ui": {"size": [10, 10], "modal": true}},
                            {"name": "Plain", "ui": {"size": [10, 10]}}]})");
    EXPECT_TRUE(f.obj("Ask").ui()->modal);
    EXPECT_FALSE(f.obj("Plain").ui()->modal);
    // A number is refused where a boolean belongs, and the message names both the object and the
    // field. Leaving the field out, as "Plain" does, means false.
    const std::string e = f.loadError(R"({"objects": [{"name": "Ask", "ui": {"modal": 1}}]})");
    EXPECT_NE(e.find("Ask: ui.modal"), std::string::npos) << e;
}

TEST(DesktopLockedTiles, ATapAnywhereOnALockedTileReachesItsPadlock) {
    ScriptedAdService ads;
    Fixture f;
    f.game().setAds(&ads);
    f.store().setInt("kacincilevel", 2);
    f.loadScene("AnaMenu");
    f.run(3);
    DesktopInput in(f.game(), KeyMap{});
    tap(f, in, centre(f, "Menu/Panels/MainPanel/Play"));
    f.runSeconds(1.5f);
    const std::string levels = "Menu/Panels/LevelPanel/leveller/Level";
    const std::string locks = "Menu/Panels/LevelPanel/kilitler/Lock";
    // An open tile takes its own tap; a locked one passes it to its padlock.
    EXPECT_EQ(buttonAt(f.scene(), centre(f, levels + "2"), UiScreen{}), &f.obj(levels + "2"));
    // The point is the centre of the tile, not of the padlock, so the padlock's touch area must
    // reach at least that far.
    EXPECT_EQ(buttonAt(f.scene(), centre(f, levels + "3"), UiScreen{}), &f.obj(locks + "3"));
    tap(f, in, centre(f, levels + "3"));
    EXPECT_TRUE(f.obj("Menu/Panels/LevelPanel/LockedHint").activeSelf());
    // The hint names the level before the tapped tile: tile 3 asks for level 2.
    EXPECT_EQ(f.obj("Menu/Panels/LevelPanel/LockedHint").text()->text, "Finish level 2 first");
    EXPECT_EQ(f.game().loads().size(), 1u);
}

}  // namespace
}  // namespace tf
