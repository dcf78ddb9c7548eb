#pragma once
/// The menu's "Controls" page: the player lays out the level's on-screen controls for
/// touch play. Sits on the menu object beside `MenuKontrol`; the settings panel's
/// "Controls" button calls `open` and the page's buttons call the rest.
///
/// The page shows a preview of the level controls (the same pictures, where a level puts
/// them). Dragging one moves it; where it is let go it is kept, anchored to the corner of
/// the screen nearest to it. Tapping one picks it for resizing; "All" picks every
/// control. Size (50–200 %) and opacity (20–100 %) go in steps, "Left-handed" swaps the
/// sides, "Reset" brings the level's own layout back. Every change is written to the
/// store at once ("controls." keys, store_keys.h), so each level started afterwards uses
/// it. The page also holds the battery saver switch ("settings.batterySaver").

#include <array>
#include <vector>

#include "host/component.h"
#include "host/registry.h"
#include "progress/control_layout.h"

namespace tf {

class Image;
class TextLabel;

class ControlsPage : public Component {
    TF_COMPONENT(ControlsPage)

public:
    void describe(Fields& f) override;
    void start() override;
    void textsChanged() override;

    /// Shows the page with the stored layout; nothing is picked.
    void open();
    /// Hides the page (the settings panel is behind it).
    void close();
    /// A pointer went down on preview control `i`: picks it and holds it for dragging.
    void grab(int i);
    /// The pointer holding preview control `i` moved (its button's `dragAt`).
    void drag(int i);
    /// The pointer holding preview control `i` was lifted: a control that was moved is
    /// stored where it is.
    void drop(int i);
    /// Picks every control for resizing.
    void pickAll();
    /// Size of what is picked, by `step` percent (50..200).
    void resize(int step);
    /// Opacity of every control, by `step` percent (20..100).
    void fade(int step);
    /// Left-handed layout on and off.
    void mirrorSwitch();
    /// Battery saver on and off.
    void batterySwitch();
    /// The level's own layout: every place, size, opacity and the sides as they were.
    void reset();

    /// The page (shown while open).
    Ref<Object> page;
    /// The preview controls, each named as in control_layout.h, placed as a level places
    /// its controls; each a draggable button bound to `grab`, `drag` and `drop`.
    std::vector<Ref<Image>> preview;
    /// The mark behind the picked control (a plain image a little larger than it); off
    /// while every control is picked.
    Ref<Image> pickMark;
    /// "Jump: 120 %", "All controls: 100 %".
    Ref<TextLabel> sizeText;
    /// "Opacity: 80 %".
    Ref<TextLabel> opacityText;
    /// "Left-handed: on" / "off", on its switch.
    Ref<TextLabel> mirrorText;
    /// "Battery saver: on" / "off", on its switch.
    Ref<TextLabel> batteryText;

private:
    void show();
    /// The texts of the page alone (sizes, opacity, the two switches).
    void showTexts();
    /// Puts the pick mark behind the picked control, where it is now.
    void markPicked();
    std::string where() const;
    /// The preview control of index `i` (control_layout.h order), null when the scene
    /// lacks it.
    Object* control(int i) const;

    /// The picked control's index, −1 for every control.
    int picked = -1;
    /// The control a pointer holds, −1 for none.
    int held = -1;
    /// The held control's centre when its first move came, and the pointer's offset
    /// from it, reference pixels.
    bool grabbed = false;
    Vec2 grabCentre{};
    Vec2 grabOffset{};
    /// The held control has left its place by more than a slip of the finger.
    bool moved = false;
    /// The battery saver as read when the page opened, kept in step with the switch.
    bool battery = false;
    /// The layout as read when the page opened, kept in step with every change written.
    progress::TouchLayout layout;
    /// Where the scene puts each preview control: the level's own places, taken at the
    /// start call.
    std::array<progress::ControlPlace, progress::kControlCount> homes{};
};

}  // namespace tf
