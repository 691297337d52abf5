/*
 * Limits an image's fill amount and cuts its rectangle down to the filled part, shrinking one side
 * and, for origin 1, moving the start so that the far edge stays in place.
 */
#include "engine/ui/Image.h"

#include "engine/scene/Registry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// NaN is caught first because clamp would return it: comparisons with NaN are false.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

Rect FilledPart(const Rect& full, FillMethod method, int fillOrigin, float fillAmount) {
    Rect part = full;
    if (method == FillMethod::Horizontal) {
        part.width = full.width * fillAmount;
        // With x 10, width 200 and a fill of 0.25, the part is 50 wide and starts at 160.
        if (fillOrigin == 1) part.x = full.x + full.width - part.width;
    } else if (method == FillMethod::Vertical) {
        part.height = full.height * fillAmount;
        if (fillOrigin == 1) part.y = full.y + full.height - part.height;
    }
    return part;
}

ENGINE_REGISTER(Image, "Image") {
    t.field("sprite", &Image::sprite);
    t.field("color", &Image::color);
    // Bound through the setter, so values set by name are limited as well.
    t.property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("fillClockwise", &Image::fillClockwise);
    t.field("raycastTarget", &Image::raycastTarget);
}

}  // namespace engine
