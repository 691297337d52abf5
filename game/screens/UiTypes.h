#pragma once
// The engine's interface and animation types the screens hold references to.
namespace engine {
class Animator;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine
