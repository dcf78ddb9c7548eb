#pragma once
/// Names of the parts a `Ref<T>` may point at, as the field list reports them.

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

template <class T>
const char* partName() {
    if constexpr (std::is_same_v<T, Object>)
        return "object";
    else if constexpr (std::is_same_v<T, Body>)
        return "body";
    else if constexpr (std::is_same_v<T, Collider>)
        return "collider";
    else if constexpr (std::is_same_v<T, Animator>)
        return "animator";
    else if constexpr (std::is_same_v<T, SpriteRenderer>)
        return "sprite";
    else if constexpr (std::is_same_v<T, AudioSource>)
        return "audio";
    else if constexpr (std::is_same_v<T, Button>)
        return "button";
    else if constexpr (std::is_same_v<T, TextLabel>)
        return "text";
    else if constexpr (std::is_same_v<T, Image>)
        return "image";
    else if constexpr (std::is_same_v<T, Camera>)
        return "camera";
    else
        return T::kTypeName;  // a game component
}

}  // namespace tf
