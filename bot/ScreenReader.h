#pragma once
// What the bot reads off the screen, as a player would: whether a screen is up and fully shown,
// the text of a label, the fill of a bar, where a button is; and the dot and the camera.
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace engine {
class Camera;
class Engine;
class GameObject;
}  // namespace engine

namespace bot {

class ScreenReader {
public:
    explicit ScreenReader(engine::Engine& engine) : engine_(engine) {}

    // Shown at all, and shown whole (its group's opacity at full).
    bool Shown(const std::string& path) const;
    bool ShownWhole(const std::string& path) const;
    float Opacity(const std::string& path) const;  // 0 when absent or hidden
    std::optional<std::string> Label(const std::string& path) const;
    std::optional<int> Number(const std::string& path) const;  // a label's leading number
    std::optional<float> Fill(const std::string& path) const;
    std::optional<engine::Vector2> ButtonCentre(const std::string& path) const;  // screen pixels

    engine::Camera* MainCamera() const;
    // The dot: the live root object tagged "Player".
    engine::GameObject* Dot() const;

private:
    engine::GameObject* Visible(const std::string& path) const;

    engine::Engine& engine_;
};

}  // namespace bot
