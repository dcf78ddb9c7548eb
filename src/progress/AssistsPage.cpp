/*
 * Turns button presses into single writes of stored settings and then redraws the page's marks.
 * The component holds no assist state of its own: each handler builds a Settings over the store,
 * changes one value and calls show(), which reads everything back through a fresh Settings. The
 * marks therefore follow what the store returns, not which button was pressed.
 */
#include "progress/AssistsPage.h"

#include <iterator>
#include <string>

#include "host/log.h"
#include "host/scene.h"
#include "progress/Settings.h"

namespace tf {

TF_REGISTER_COMPONENT(AssistsPage);

using progress::Settings;

void AssistsPage::describe(Fields& f) {
    f("page", page, FieldUse::Required);
    f("forgivingJumpsMark", forgivingJumpsMark, FieldUse::Required);
    f("extraHeartMark", extraHeartMark, FieldUse::Required);
    f("quickStartsMark", quickStartsMark, FieldUse::Required);
    f("speedMarks", speedMarks, FieldUse::Required);
    f.op("open", [this] { open(); });
    f.op("close", [this] { close(); });
    f.op("forgivingJumpsSwitch", [this] { forgivingJumpsSwitch(); });
    f.op("extraHeartSwitch", [this] { extraHeartSwitch(); });
    f.op("quickStartsSwitch", [this] { quickStartsSwitch(); });
    f.op("speed", [this](int percent) { speed(percent); });
}

std::string AssistsPage::where() const {
    return scene().name() + ": " + object().path() + ": AssistsPage";
}

void AssistsPage::open() {
    page->setActive(true);
    show();
}

void AssistsPage::close() {
    page->setActive(false);
}

void AssistsPage::forgivingJumpsSwitch() {
    Settings s(store(), log(), where());
    // The new value is the opposite of the one read here, so nothing has to remember the mark's
    // state between presses.
    s.setSwitch(progress::kForgivingJumpsSetting, !s.forgivingJumps());
    show();
}

void AssistsPage::extraHeartSwitch() {
    Settings s(store(), log(), where());
    s.setSwitch(progress::kExtraHeartSetting, !s.extraHeart());
    show();
}

void AssistsPage::quickStartsSwitch() {
    Settings s(store(), log(), where());
    s.setSwitch(progress::kQuickStartsSetting, !s.quickStarts());
    show();
}

void AssistsPage::speed(int percent) {
    bool offered = false;
    // Accepts exact matches only: 80 equals the second entry, while 90 equals none and leaves
    // before the write and the redraw.
    for (const int p : kSpeeds) offered = offered || p == percent;
    if (!offered) {
        log().write(where() + ": speed " + std::to_string(percent) +
                    " is not one the page offers (100, 80, 60); nothing written");
        return;
    }
    Settings(store(), log(), where()).write(progress::kGameSpeedSetting, percent);
    show();
}

void AssistsPage::show() {
    const Settings s(store(), log(), where());
    forgivingJumpsMark->setActive(s.forgivingJumps());
    extraHeartMark->setActive(s.extraHeart());
    quickStartsMark->setActive(s.quickStarts());
    // A stored speed between the offered ones (the store allows 60..100) marks none.
    const int chosen = s.gameSpeed();
    // Stops at the shorter of the two lists, so a scene with two marks covers just 100 and 80. The
    // marks that do not match are switched off in the same pass, which clears the previous choice.
    for (std::size_t i = 0; i < speedMarks.size() && i < std::size(kSpeeds); ++i)
        if (Object* m = speedMarks[i].object()) m->setActive(kSpeeds[i] == chosen);
}

}  // namespace tf
