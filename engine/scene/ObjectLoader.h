#pragma once
// Builds objects from scene and template files.
//
// A template file is one object; a scene file is {"objects": [object, ...]}. An object is
//   {"name": "Dot", "tag": "Player", "layer": 0, "active": true, "keepAlive": false,
//    "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//    "components": [{"type": "SpriteRenderer", "color": [1, 1, 1]}], "children": [object, ...]}
// References to objects of the same file are paths from one of its roots ("Canvas/Panel", with
// "#Type" for a component on it). Every error names the file and the JSON path; a file that fails
// leaves nothing behind in the scene.
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;
struct Template;

std::vector<GameObject*> LoadSceneFile(Scene& scene, std::string_view resourcePath);
GameObject& InstantiateTemplate(Scene& scene, const Template& tmpl, GameObject* parent, const Vector3* position,
                                const Vector3* eulerAngles);
// From text, for tests and tools; `fileName` is what errors name.
std::vector<GameObject*> LoadSceneText(Scene& scene, std::string_view text, const std::string& fileName);
GameObject& LoadTemplateText(Scene& scene, std::string_view text, const std::string& fileName,
                             GameObject* parent = nullptr);

}  // namespace engine
