#pragma once
// Moves, turns and scales its object by curves, as offsets from the object's values at creation.
// The curves run on a timer that restarts at 0 each time the object becomes active.
#include "engine/core/Math.h"
#include "engine/data/Curve.h"
#include "engine/scene/Component.h"

class ActionController : public engine::Component {
public:
    engine::Curve moveCurveX;
    engine::Curve moveCurveY;
    bool isMoveFlag = false;
    engine::Curve rotateCurve;
    bool isRotateFlag = false;
    // true: rotateCurve is the angle about z relative to the start; false: a turn added every frame.
    bool LeftRightRotation = false;
    engine::Curve scaleCurveX;
    engine::Curve scaleCurveY;
    bool samescale = false;  // scaleCurveX drives y as well
    bool isScaleFlag = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float timeAtCurve = 0;
    engine::Vector3 startLocalPos{0, 0, 0};
    engine::Vector3 startLocalScale{0, 0, 0};
    engine::Vector3 startLocalRotation{0, 0, 0};
};
