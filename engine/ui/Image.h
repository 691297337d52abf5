#pragma once
// A picture on the UI, tinted by `color`, shown in part by its fill amount (0 hides it, 1 shows it
// whole). The component's enabled flag says whether it is drawn.
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// Horizontal: fillOrigin 0 fills from the left, 1 from the right. Vertical: 0 from the bottom,
// 1 from the top. Radial360: a sweep starting at the bottom (0), right (1), top (2) or left (3).
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
inline std::vector<std::string_view> EnumNames<FillMethod>() {
    return {"horizontal", "vertical", "radial360"};
}

class Image : public Component {
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1; a value that is not a number reads as 0.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

// The visible part of `full` for a horizontal or vertical fill (the whole of it for Radial360,
// which the back end draws as a sweep).
Rect FilledPart(const Rect& full, FillMethod method, int fillOrigin, float fillAmount);

}  // namespace engine
