#pragma once
/// What every hero controller keeps of its own object and its grounds: the body and the
/// animator it drives, and one flag per ground it may stand on ("yer", "yer2" …), copied
/// from each ground's `gravitycontrol`. A part of the controller, listed in its field
/// list under these flat names ("fizik", "playerAnimController"; "gravityetkin",
/// "gravityetkin2" …).

#include <array>
#include <vector>

#include "host/animator.h"
#include "host/body.h"
#include "host/fields.h"
#include "host/lookup.h"
#include "host/object.h"
#include "host/ref.h"
#include "host/scene.h"

namespace tf {

class gravitycontrol;

class HeroBody {
public:
    Ref<Body> fizik;
    Ref<Animator> playerAnimController;

    /// "fizik", "playerAnimController".
    void describe(Fields& f);
    /// Takes the body and the animator of `self` (the controller's own object).
    void bind(const Ref<Object>& self) {
        bindBody(self);
        playerAnimController = self.as<Animator>();
        playerAnimController.setLabel("playerAnimController");
    }
    /// Takes the body again (the controllers do so every frame).
    void bindBody(const Ref<Object>& self) {
        fizik = self.as<Body>();
        fizik.setLabel("fizik");
    }
};

/// The ground flags of a hero: `count` grounds, at most `kMaxGrounds`.
class HeroGrounds {
public:
    static constexpr int kMaxGrounds = 12;

    /// `count`: how many of "yer", "yer2" … "yer12" the hero's scenes hold.
    explicit HeroGrounds(int count);

    /// Standing on ground i ("yer" for 0, "yer<i+1>" after).
    std::array<bool, kMaxGrounds> gravityetkin{};

    /// "gravityetkin", "gravityetkin2" … for each ground, in order.
    void describe(Fields& f);
    /// Names each ground for `--check`.
    void looksUp(Fields& f) const;
    /// Copies every ground's flag from the scene (each must be there).
    void copy(const Scene& scene);
    /// On any of the grounds.
    bool any() const;

private:
    int count_;
    /// The grounds, found by name when the scene's names change (every frame reads them).
    std::vector<Lookup<gravitycontrol>> grounds_;
};

}  // namespace tf
