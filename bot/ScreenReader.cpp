#include "bot/ScreenReader.h"

#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdlib>

namespace bot {

engine::GameObject* ScreenReader::Visible(const std::string& path) const {
    engine::GameObject* object = engine_.scene().Find(path);
    return object && object->activeInHierarchy() ? object : nullptr;
}

bool ScreenReader::Shown(const std::string& path) const { return Visible(path) != nullptr; }

// An object without a CanvasGroup counts as fully opaque. Only the object's own group is read, not
// those of its parents.
float ScreenReader::Opacity(const std::string& path) const {
    const engine::GameObject* object = Visible(path);
    if (!object) return 0;
    const auto* group = object->GetComponent<engine::CanvasGroup>();
    return group ? group->alpha : 1.0f;
}

// The small tolerance accepts a fade that ends a rounding error short of 1.
bool ScreenReader::ShownWhole(const std::string& path) const { return Opacity(path) >= 0.999f; }

std::optional<std::string> ScreenReader::Label(const std::string& path) const {
    const engine::GameObject* object = Visible(path);
    const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    if (!text) return std::nullopt;
    return text->text;
}

std::optional<int> ScreenReader::Number(const std::string& path) const {
    const auto text = Label(path);
    if (!text || text->empty()) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text->c_str(), &end, 10);
    // strtol leaves end at the start when it finds no number: "12/30" gives 12, while "x5" gives
    // nothing.
    if (end == text->c_str()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> ScreenReader::Fill(const std::string& path) const {
    const engine::GameObject* object = Visible(path);
    const auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
    if (!image) return std::nullopt;
    return image->fillAmount();
}

std::optional<engine::Vector2> ScreenReader::ButtonCentre(const std::string& path) const {
    const engine::GameObject* object = Visible(path);
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    const engine::Rect r = rect->ScreenRect();
    return engine::Vector2{r.x + r.width / 2, r.y + r.height / 2};
}

engine::Camera* ScreenReader::MainCamera() const { return engine::Camera::MainOf(engine_.scene()); }

engine::GameObject* ScreenReader::Dot() const {
    return engine_.scene().FindRoot([](const engine::GameObject& root) {
        // An object already marked for destruction is passed over, so a dot about to vanish is not
        // steered.
        return root.tag == "Player" && root.activeInHierarchy() && !root.destroyPending();
    });
}

}  // namespace bot
