#pragma once
/// The host parts an object may carry: the one list of their classes, the names the
/// field lists and scene data give them, and the `Object` accessor that finds them.
/// `partName<T>`, `resolvePart<T>` (object.h), the loader's reference check and the parts'
/// key tables (part_fields.h) are made from it; anything else a reference names is a game
/// component.

#include <type_traits>

namespace tf {

class Object;
class Body;
class Collider;
class Animator;
class SpriteRenderer;
class AudioSource;
class Button;
class TextLabel;
class Image;
class Camera;
class Light;
struct UiRect;

/// X(class, name, accessor) for every host part but the object itself ("object"), in the
/// order scene data's parts are read (and so the order of their error lines).
#define TF_HOST_PARTS(X)                \
    X(Body, "body", body)               \
    X(Collider, "collider", collider)   \
    X(SpriteRenderer, "sprite", sprite) \
    X(Animator, "animator", animator)   \
    X(AudioSource, "audio", audio)      \
    X(Button, "button", button)         \
    X(TextLabel, "text", text)          \
    X(Image, "image", image)            \
    X(UiRect, "ui", ui)                 \
    X(Camera, "camera", camera)         \
    X(Light, "light", light)

template <class T>
const char* partName() {
    if constexpr (std::is_same_v<T, Object>) return "object";
#define TF_PART_NAME(Type, name, get) else if constexpr (std::is_same_v<T, Type>) return name;
    TF_HOST_PARTS(TF_PART_NAME)
#undef TF_PART_NAME
    else return T::kTypeName;  // a game component
}

/// True for `Object` and the host parts, which a `Ref` reads straight off the object;
/// false for a game component, which it searches for and keeps (ref.h).
template <class T>
constexpr bool isHostPart() {
    if constexpr (std::is_same_v<T, Object>) return true;
#define TF_IS_HOST_PART(Type, name, get) else if constexpr (std::is_same_v<T, Type>) return true;
    TF_HOST_PARTS(TF_IS_HOST_PART)
#undef TF_IS_HOST_PART
    else return false;
}

}  // namespace tf
