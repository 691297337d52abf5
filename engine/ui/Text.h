#pragma once
// A text label on the UI. `fontSize` is in reference units (the back end scales it with the canvas).
#include "engine/core/Color.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

enum class TextAlignment { Left, Center, Right };

template <>
inline std::vector<std::string_view> EnumNames<TextAlignment>() {
    return {"left", "center", "right"};
}

class Text : public Component {
public:
    std::string text;
    float fontSize = 40;
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::Center;
    bool raycastTarget = true;
};

}  // namespace engine
