#pragma once
// The glow around the player's dot: a grow-in while the dot waits, a pulse after it, and a burst
// when the dot starts to move. Each start operation raises all three stop flags; the routine it
// starts clears its own, so any older routine stops at its next step.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/data/Curve.h"
#include "engine/scene/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class UserEffect : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> Element_Big;
    engine::Ref<engine::SpriteRenderer> Element_Middle;
    engine::Ref<engine::SpriteRenderer> Element_Small;
    engine::Ref<engine::SpriteRenderer> Element_Circle;
    engine::Ref<engine::SpriteRenderer> Element_User;

    // Scale curves are offsets from 1 (the circle's from its own base scale), alpha curves offsets
    // from the base alpha, rotate curves a turn in degrees added at every step.
    engine::Curve BigStartScale;
    engine::Curve BigScale;
    engine::Curve MiddleRotate;
    engine::Curve MiddleStartScale;
    engine::Curve MiddleScale;
    engine::Curve SmallRotate;
    engine::Curve SmallStartScale;
    engine::Curve SmallScale;
    engine::Curve CirlceScaleCurve;
    engine::Curve CirlceStartScaleCurve;
    engine::Curve CirlceAlphaCurve;
    engine::Curve CirlceAlphaCurve_2;
    engine::Curve CirlceEndAlphaCurve;
    engine::Curve CirlceEndScaleCurve;

private:
    engine::Vector3 startCircleScale{0, 0, 0};

public:
    engine::Color circleColor;  // the dot sets it to the skin's glow colour at alpha 0
    engine::Curve UserScale;

private:
    bool bool_Stay = false;
    bool bool_Start = false;
    bool bool_End = false;

public:
    void StartUserEffect();  // grow-in, then the pulse
    void StayUserEffect();   // the pulse
    void EndUserEffect();    // the burst

    void Awake() override;

private:
    engine::Routine startScale();
    engine::Routine stayScaleAndRotate();
    engine::Routine EndEffect();

    void RaiseStopFlags();
    // The three rings' scales and the middle and small rings' turns at time t of the given curves.
    void ApplyRings(float t, const engine::Curve& big, const engine::Curve& middle, const engine::Curve& small);
};
