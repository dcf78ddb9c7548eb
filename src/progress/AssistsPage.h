#pragma once
/// The menu's "Assists" page: help a player may ask for, each off until chosen. Sits on
/// the menu object beside `MenuKontrol`; the settings panel's "Assists" button calls
/// `open` and the page's buttons call the rest.
///
/// Three switches — forgiving jumps, extra heart, quick starts — and a choice of the
/// game's speed (100, 80 or 60 %). Each switch shows its state by a mark (an object that
/// is active while the assist is on); the chosen speed by the mark of its button. Every
/// press is one write through the settings model (docs/settings.md). The page's texts
/// are scene data: the switches' names and the line saying that stars count as ever.

#include <vector>

#include "host/component.h"
#include "host/registry.h"

namespace tf {

class AssistsPage : public Component {
    TF_COMPONENT(AssistsPage)

public:
    void describe(Fields& f) override;

    /// Shows the page with the stored assists.
    void open();
    /// Hides the page (the settings panel is behind it).
    void close();
    /// Each switches its assist on or off.
    void forgivingJumpsSwitch();
    void extraHeartSwitch();
    void quickStartsSwitch();
    /// Chooses the game's speed, percent; one of `kSpeeds` (anything else is one log
    /// line and no write).
    void speed(int percent);

    /// The speeds the page offers, in the order of `speedMarks`.
    static constexpr int kSpeeds[] = {100, 80, 60};

    /// The page (shown while open).
    Ref<Object> page;
    /// Active while its assist is on.
    Ref<Object> forgivingJumpsMark;
    Ref<Object> extraHeartMark;
    Ref<Object> quickStartsMark;
    /// One per entry of `kSpeeds`; only the chosen speed's is active.
    std::vector<Ref<Object>> speedMarks;

private:
    void show();
    std::string where() const;
};

}  // namespace tf
