/*
 * Drives a glow of three rings, a circle and a user element through three phases, each a routine
 * that applies curves step by step with a short wait between steps. The grow-in hands over to the
 * pulse when its time is up; the pulse and the burst simply end. A phase is left by a shared flag
 * that its routine polls at each step. Awake has to run first, because grow-in and pulse offset
 * the circle from the scale and colour read there.
 */
#include "game/effects/UserEffect.h"

#include "engine/scene/Registry.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
using Element = engine::Ref<engine::SpriteRenderer>;

// Durations are in seconds, and the same clock is the time at which curves are read: the grow-in
// samples from 0 up to 1.4, the burst from 1.3 down towards 0.
constexpr float kStartDuration = 1.4f;
constexpr float kStayDuration = 500.0f;
constexpr float kEndDuration = 1.3f;
constexpr float kStepWait = 0.01f;

// Scales are written whole: a base of 1 plus the curve's offset in x and y, 1 in z.
void ScaleElement(const Element& element, float offset) {
    if (element) element->transform().localScale = {1 + offset, 1 + offset, 1};
}

// A turn about the element's own forward axis, added to its rotation.
void TurnElement(const Element& element, float degrees) {
    if (element) element->transform().localEulerAngles.z += degrees;
}

// Offsets go on the base passed in, not on the circle's present state, so repeated steps do not
// add up: base alpha 0 with offset 0.4 gives 0.4 each time. The circle is dereferenced unchecked;
// callers test it first.
void SetCircle(const Element& circle, const engine::Color& base, float alphaOffset,
               const engine::Vector3& baseScale, float scaleOffset) {
    circle->color = {base.r, base.g, base.b, base.a + alphaOffset};
    circle->transform().localScale = {baseScale.x + scaleOffset, baseScale.y + scaleOffset, 1};
}

bool CircleShown(const Element& circle) { return circle->gameObject().activeSelf(); }
}  // namespace

void UserEffect::Awake() {
    if (!Element_Circle) return;
    // The routines overwrite the circle's scale, so its resting value has to be read before the
    // first of them runs.
    startCircleScale = Element_Circle->transform().localScale;
    // Grow-in and pulse read this field again at each step, so a colour set later shows from their
    // next step on.
    circleColor = Element_Circle->color;
}

void UserEffect::RaiseStopFlags() {
    // Raised before StartRoutine: the new routine lowers its own flag as it begins, and a flag
    // raised after that would stop it.
    bool_End = true;
    bool_Stay = true;
    bool_Start = true;
}

void UserEffect::StartUserEffect() {
    RaiseStopFlags();
    StartRoutine(startScale(), "startScale");
}

void UserEffect::StayUserEffect() {
    RaiseStopFlags();
    StartRoutine(stayScaleAndRotate(), "stayScaleAndRotate");
}

void UserEffect::EndUserEffect() {
    RaiseStopFlags();
    StartRoutine(EndEffect(), "EndEffect");
}

void UserEffect::ApplyRings(float t, const engine::Curve& big, const engine::Curve& middle,
                            const engine::Curve& small) {
    ScaleElement(Element_Big, big.Evaluate(t));
    ScaleElement(Element_Middle, middle.Evaluate(t));
    ScaleElement(Element_Small, small.Evaluate(t));
    // Unlike the scales, turns accumulate: a curve value of 2 adds 2 degrees at each step, however
    // long the step took.
    TurnElement(Element_Middle, MiddleRotate.Evaluate(t));
    TurnElement(Element_Small, SmallRotate.Evaluate(t));
}

engine::Routine UserEffect::startScale() {
    bool_Start = false;
    for (float timer = 0;; timer += engine::Time::deltaTime()) {
        if (timer >= kStartDuration || bool_Start) {
            if (bool_Start) {
                bool_Start = false;
                bool_Stay = false;
            } else {
                StayUserEffect();
            }
            co_return;
        }
        ApplyRings(timer, BigStartScale, MiddleStartScale, SmallStartScale);
        if (Element_Circle) {
            // A hidden circle is only switched on in this step; its colour and scale follow from
            // the next one. The pulse hides the circle when it ends, so a later grow-in can meet
            // this case.
            if (CircleShown(Element_Circle))
                SetCircle(Element_Circle, circleColor, CirlceAlphaCurve_2.Evaluate(timer), startCircleScale,
                          CirlceStartScaleCurve.Evaluate(timer));
            else
                Element_Circle->gameObject().SetActive(true);
        }
        co_await engine::Wait{kStepWait};
    }
}

engine::Routine UserEffect::stayScaleAndRotate() {
    bool_Stay = false;
    for (float timer = 0;; timer += engine::Time::deltaTime()) {
        if (timer >= kStayDuration || bool_Stay) {
            // Runs on time-out and on a stop alike, so a burst started during the pulse may find
            // the circle hidden and has to show it again.
            if (Element_Circle) Element_Circle->gameObject().SetActive(false);
            co_return;
        }
        ApplyRings(timer, BigScale, MiddleScale, SmallScale);
        ScaleElement(Element_User, UserScale.Evaluate(timer));
        if (Element_Circle)
            SetCircle(Element_Circle, circleColor, CirlceAlphaCurve.Evaluate(timer), startCircleScale,
                      CirlceScaleCurve.Evaluate(timer));
        co_await engine::Wait{kStepWait};
    }
}

engine::Routine UserEffect::EndEffect() {
    // The burst starts from the circle as it is now, whatever phase left it so.
    engine::Vector3 burstScale{1, 1, 1};
    engine::Color burstColor;
    if (Element_Circle) {
        burstScale = Element_Circle->transform().localScale;
        burstColor = Element_Circle->color;
    }
    bool_End = false;
    // Only the sampling runs backwards: after 1.3, a step of 0.1 reads the curves at 1.2. Ring
    // turns are still added, not undone.
    for (float timer = kEndDuration;;) {
        if (bool_End) co_return;
        // The grow-in curves, played backwards.
        ApplyRings(timer, BigStartScale, MiddleStartScale, SmallStartScale);
        if (Element_Circle) {
            if (CircleShown(Element_Circle))
                SetCircle(Element_Circle, burstColor, CirlceEndAlphaCurve.Evaluate(timer), burstScale,
                          CirlceEndScaleCurve.Evaluate(timer));
            else
                Element_Circle->gameObject().SetActive(true);
        }
        co_await engine::Wait{kStepWait};
        // The timer drops after the wait and is tested at once, so no curve is read at a time of 0
        // or below.
        timer -= engine::Time::deltaTime();
        if (timer <= 0) co_return;
    }
}

ENGINE_REGISTER(UserEffect, "UserEffect") {
    t.field("Element_Big", &UserEffect::Element_Big);
    t.field("Element_Middle", &UserEffect::Element_Middle);
    t.field("Element_Small", &UserEffect::Element_Small);
    t.field("Element_Circle", &UserEffect::Element_Circle);
    t.field("Element_User", &UserEffect::Element_User);
    t.field("BigStartScale", &UserEffect::BigStartScale);
    t.field("BigScale", &UserEffect::BigScale);
    t.field("MiddleRotate", &UserEffect::MiddleRotate);
    t.field("MiddleStartScale", &UserEffect::MiddleStartScale);
    t.field("MiddleScale", &UserEffect::MiddleScale);
    t.field("SmallRotate", &UserEffect::SmallRotate);
    t.field("SmallStartScale", &UserEffect::SmallStartScale);
    t.field("SmallScale", &UserEffect::SmallScale);
    t.field("CirlceScaleCurve", &UserEffect::CirlceScaleCurve);
    t.field("CirlceStartScaleCurve", &UserEffect::CirlceStartScaleCurve);
    t.field("CirlceAlphaCurve", &UserEffect::CirlceAlphaCurve);
    t.field("CirlceAlphaCurve_2", &UserEffect::CirlceAlphaCurve_2);
    t.field("CirlceEndAlphaCurve", &UserEffect::CirlceEndAlphaCurve);
    t.field("CirlceEndScaleCurve", &UserEffect::CirlceEndScaleCurve);
    t.field("circleColor", &UserEffect::circleColor);
    t.field("UserScale", &UserEffect::UserScale);
    t.method("StartUserEffect", &UserEffect::StartUserEffect);
    t.method("StayUserEffect", &UserEffect::StayUserEffect);
    t.method("EndUserEffect", &UserEffect::EndUserEffect);
}
