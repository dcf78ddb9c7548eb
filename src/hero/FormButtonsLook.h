#pragma once
/// How the on-screen form and action buttons look, read from the hero every frame: a
/// mark on the button of the hero's present form, and on the action button the picture
/// of what a press does now: the wizard's fire, the wolf's howl, or, while the wolf
/// howls, the end of the howl. (For the crow the hero hides the action button.)
///
/// It reads `characterNo` and `wolfhareketiptal` of `anakarakterkontrol` on the object
/// "anakarakter" and changes nothing of the hero; a scene without that hero leaves the
/// buttons as they are. Sits on the controls' object and is called in the late frame
/// call, after the hero's frame call.

#include <vector>

#include "host/assets.h"
#include "host/component.h"
#include "host/lookup.h"
#include "host/registry.h"

namespace tf {

class anakarakterkontrol;

class Image;

class FormButtonsLook : public Component {
    TF_COMPONENT(FormButtonsLook)

public:
    void describe(Fields& f) override;
    void lateFrame() override;

    /// One mark per form (0 wizard, 1 crow, 2 wolf), each on its form's button; the
    /// mark of the hero's form is active, the others not.
    std::vector<Ref<Object>> marks;
    /// The action button's picture.
    Ref<Image> action;
    SpriteName firePicture;
    SpriteName howlPicture;
    /// While the wolf howls a press ends the howl.
    SpriteName howlEndPicture;

private:
    Lookup<anakarakterkontrol> hero_{"anakarakter"};
};

}  // namespace tf
