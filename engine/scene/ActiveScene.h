#pragma once
// The scene that scripts and text references resolve object paths against.
namespace engine {
class Scene;
Scene* ActiveScene();
void SetActiveScene(Scene* scene);
}  // namespace engine
