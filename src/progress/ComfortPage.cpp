/*
 * Turns the page's buttons into writes of on/off settings and words the button labels to match.
 * Each switch method only names its setting; flip() does the read, the write and the redraw. No
 * switch state is kept in the component, so show() reads all five settings again whether open(), a
 * press or a language change called it.
 */
#include "progress/ComfortPage.h"

#include "host/game.h"
#include "host/scene.h"
#include "host/widgets.h"
#include "progress/Settings.h"
#include "progress/text_keys.h"

namespace tf {

TF_REGISTER_COMPONENT(ComfortPage);

void ComfortPage::describe(Fields& f) {
    f("page", page, FieldUse::Required);
    f("motionText", motionText, FieldUse::Required);
    f("textText", textText, FieldUse::Required);
    f("shapesText", shapesText, FieldUse::Required);
    f("timerText", timerText, FieldUse::Required);
    f("ghostText", ghostText, FieldUse::Required);
    f.op("open", [this] { open(); });
    f.op("close", [this] { close(); });
    f.op("motionSwitch", [this] { motionSwitch(); });
    f.op("textSwitch", [this] { textSwitch(); });
    f.op("shapesSwitch", [this] { shapesSwitch(); });
    f.op("timerSwitch", [this] { timerSwitch(); });
    f.op("ghostSwitch", [this] { ghostSwitch(); });
}

std::string ComfortPage::where() const {
    return scene().name() + ": " + object().path() + ": ComfortPage";
}

void ComfortPage::open() {
    page->setActive(true);
    show();
}

void ComfortPage::close() {
    page->setActive(false);
}

void ComfortPage::motionSwitch() {
    flip(progress::kReduceMotionSetting);
}

void ComfortPage::textSwitch() {
    flip(progress::kLargerTextSetting);
}

void ComfortPage::shapesSwitch() {
    flip(progress::kShapesSetting);
}

void ComfortPage::timerSwitch() {
    flip(progress::kShowTimerSetting);
}

void ComfortPage::ghostSwitch() {
    flip(progress::kShowGhostSetting);
}

void ComfortPage::flip(const progress::IntSetting& setting) {
    progress::Settings s(store(), log(), where());
    // Only a value of 1 counts as on: 1 is switched off, and 0 or anything else is switched on.
    s.setSwitch(setting, s.read(setting) != 1);
    show();
}

void ComfortPage::show() {
    const progress::Settings s(store(), log(), where());
    const TextTable& words = game().texts();
    // Formats twice: the word for on or off is looked up first and then fills {state} in the
    // switch's own text.
    const auto label = [&](const char* key, bool on) {
        namespace k = progress::text;
        return words.format(key, {{"state", words.format(on ? k::kSwitchOn : k::kSwitchOff)}});
    };
    motionText->text = label(progress::text::kComfortMotion, s.reduceMotion());
    textText->text = label(progress::text::kComfortText, s.largerText());
    shapesText->text = label(progress::text::kComfortShapes, s.shapes());
    timerText->text = label(progress::text::kComfortTimer, s.showTimer());
    ghostText->text = label(progress::text::kComfortGhost, s.showGhost());
}

// The labels hold finished strings, so a new language reaches them only by building them again.
void ComfortPage::textsChanged() {
    show();
}

}  // namespace tf
