#pragma once
// The background's colour cycle: pauses, then blends Bg_1 towards a colour drawn from ListColors,
// again and again; Bg_1's alpha follows AlphaCurve, Bg_2 copies Bg_1 and Light_Bg takes its hue.
#include "engine/core/Color.h"
#include "engine/data/Curve.h"
#include "engine/scene/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

class BackgoundColorChange : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> Bg_1;
    engine::Ref<engine::SpriteRenderer> Bg_2;
    engine::Ref<engine::SpriteRenderer> Light_Bg;
    std::vector<engine::Color> ListColors;  // at least one
    engine::Curve AlphaCurve;               // seconds since creation -> offset on startAlpha
    float ChangeColorTimer = 0;             // duration of one colour change
    float nextColorTimer = 0;               // pause before the first change and after each one

private:
    float startAlpha = 1;
    engine::Ref<engine::SpriteRenderer> curSprite_bg_1;
    engine::Ref<engine::SpriteRenderer> curSprite_bg_2;
    float timeAtCurve = 0;
    int lastIndex = 0;

public:
    bool StartColorAnim = true;  // per-frame alpha and the copy to Bg_2

    void StartChangeColor();
    // The next colour index: up to three draws to avoid repeating the last one.
    int BetterRandom();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine changeColor();
    // Bg_1 keeps its red, green and blue and takes startAlpha plus the curve's value.
    void ApplyCurveAlpha();
};
