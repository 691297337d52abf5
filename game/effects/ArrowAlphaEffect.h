#pragma once
// Pulses the transparency of its object's sprite and/or UI image by a curve, keeping their colour.
#include "engine/core/Color.h"
#include "engine/data/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
class Image;
}  // namespace engine

class ArrowAlphaEffect : public engine::Component {
public:
    engine::Curve moveCurveA;  // absolute alpha over time
    float timeAtCurve = 0;     // reset on activation; the track generator also rewinds it

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Color startLocalColor;
    engine::Ref<engine::SpriteRenderer> spr;
    engine::Ref<engine::Image> img;
};
