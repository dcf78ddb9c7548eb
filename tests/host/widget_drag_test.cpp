// Dragging a widget: a pointer held on a draggable button reports where it is, and the
// button's drag bindings hear of it; every other move is dropped. Scenes built by code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/game.h"
#include "host/scene.h"
#include "host/widgets.h"

namespace tf {
namespace {

// Notes where the button's pointer was at each drag it hears of.
class DragLog : public Component {
    TF_COMPONENT(DragLog)
public:
    void describe(Fields& f) override {
        // The handler reads the pointer from the button rather than from its arg, so the button's
        // fields must already be up to date when the binding runs. The object has to carry a
        // button, as nothing here checks for one.
        f.op("moved", [this](int arg) {
            const Button& b = *object().button();
            // The coordinates are cut to whole numbers: arg 7 at (100, 200) on a screen 1280 wide
            // gives "7@100,200/1280".
            seen.push_back(std::to_string(arg) + "@" + std::to_string(int(b.dragAt.x)) + "," +
                           std::to_string(int(b.dragAt.y)) + "/" +
                           std::to_string(int(b.dragScreen.x)));
        });
    }
    std::vector<std::string> seen;
};

struct DragWorld {
    DragWorld() : game(Services{}) {
        Scene& s = game.replaceScene(std::make_unique<Scene>(game, -1, "drag"));
        knob = &s.create("Knob");
        knob->addUi();
        Button& b = knob->addButton();
        b.draggable = true;
        // The binding names its object, component and operation as text, and the DragLog it names
        // is only added in the next statement.
        b.onDrag.push_back({"Knob", "DragLog", "moved", 7});
        // The object owns the component. The cast is valid because the returned reference is to
        // the DragLog just made.
        log = static_cast<DragLog*>(&knob->addComponent(std::make_unique<DragLog>()));
        game.frame(1.0f / 60);
    }
    Game game;
    // This and `log` point into the scene that `game` owns, so they are good only while that scene
    // is in place.
    Object* knob = nullptr;
    DragLog* log = nullptr;
};

TEST(WidgetDrag, AHeldDraggableButtonHearsWhereThePointerIs) {
    DragWorld w;
    w.game.pointerDown(*w.knob);
    w.game.pointerDrag(*w.knob, {100, 200}, {1280, 720});
    // The screen width changes between the two moves, and both come before the next frame. The log
    // must hold both, each with its own width, so moves are not merged into the last one.
    w.game.pointerDrag(*w.knob, {150, 220}, {1600, 720});
    w.game.frame(1.0f / 60);
    EXPECT_EQ(w.log->seen, (std::vector<std::string>{"7@100,200/1280", "7@150,220/1600"}));
    EXPECT_EQ(w.knob->button()->dragAt, (Vec2{150, 220}));
    EXPECT_EQ(w.knob->button()->dragScreen, (Vec2{1600, 720}));
    w.game.pointerUp(*w.knob);
    // The release gets a frame of its own, so that a click wrongly counted from it would show.
    w.game.frame(1.0f / 60);
    EXPECT_EQ(w.knob->button()->clickCount, 0) << "a drag is no click";
}

TEST(WidgetDrag, OtherMovesAreDropped) {
    struct Case {
        const char* what;
        void (*change)(DragWorld&);
        bool press;
    };
    const Case cases[] = {
        {"no pointer holds it", [](DragWorld&) {}, false},
        {"not draggable", [](DragWorld& w) { w.knob->button()->draggable = false; }, true},
        {"hidden", [](DragWorld& w) { w.knob->setActive(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragWorld w;
        if (c.press) w.game.pointerDown(*w.knob);
        // The press gets a frame before the change, so the button is already held when it stops
        // being draggable or is hidden.
        w.game.frame(1.0f / 60);
        c.change(w);
        w.game.pointerDrag(*w.knob, {100, 200}, {1280, 720});
        w.game.frame(1.0f / 60);
        EXPECT_TRUE(w.log->seen.empty());
        // A dropped move must leave the button's stored position alone too, not just keep the
        // binding silent.
        EXPECT_EQ(w.knob->button()->dragAt, (Vec2{}));
    }
}

}  // namespace
}  // namespace tf
