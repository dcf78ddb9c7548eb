#pragma once
/// What the comfort settings change in the picture. The drawer knows no store: the front
/// end reads the settings model every frame (as it does for the battery saver and the
/// volumes) and hands the drawer a `ComfortLook`. docs/settings.md, "Comfort".

#include <string>

namespace tf {

struct ComfortLook {
    /// Every text widget asked `kLargerTextStep` times its size.
    bool largerText = false;
    /// Shaped pictures for the form buttons, spikes and lava, and a mark over the hero.
    bool shapes = false;
    /// The levels' far layers slide half as much against the world (docs/scene-format.md,
    /// "Parallax").
    bool reduceMotion = false;
};

/// One step larger: the text layout still fits the grown text into its box, wrapping it
/// and, where it must, setting it smaller again.
inline constexpr float kLargerTextStep = 1.25f;

/// The picture drawn for `sprite` with shapes on: its shaped version ("ui/crow" →
/// "ui/crow_shapes"), or `sprite` itself when it has none.
std::string shapedSprite(const std::string& sprite);

/// The mark over the hero, by the form its present picture shows.
struct FormMark {
    /// A circle for the wizard, a triangle for the crow, a diamond for the wolf (the
    /// badges of the form buttons); null for a picture of no form.
    const char* sprite = nullptr;
    /// How far below the top of the hero's picture the mark sits, as a share of the
    /// picture's height: the crow and the wolf are lower than the wizard's hat.
    float drop = 0;
};

FormMark formMark(const std::string& heroSprite);

/// The name of the object the hero's mark is drawn over.
inline constexpr const char* kMarkedHero = "anakarakter";

}  // namespace tf
