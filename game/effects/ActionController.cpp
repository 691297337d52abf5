/*
 * Adds curve values to the pose captured in Awake, for whichever of move, rotate and scale is
 * switched on. Offsets start from the stored pose and not from the current one, so they don't pile
 * up over the frames; the turning rotation is the exception. OnEnable rewinds the timer shared by
 * the curves but doesn't put the pose back.
 */
#include "game/effects/ActionController.h"

#include "engine/scene/Registry.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"

void ActionController::Awake() {
    startLocalPos = transform().localPosition;
    startLocalScale = transform().localScale;
    startLocalRotation = transform().localEulerAngles;
}

void ActionController::OnEnable() { timeAtCurve = 0; }

void ActionController::Update() {
    timeAtCurve += engine::Time::deltaTime();
    const float t = timeAtCurve;
    engine::Transform& tr = transform();
    if (isMoveFlag)
        tr.localPosition = {startLocalPos.x + moveCurveX.Evaluate(t), startLocalPos.y + moveCurveY.Evaluate(t),
                            startLocalPos.z};
    if (isRotateFlag) {
        // With a start angle of 10 and a steady curve value of 5, the first branch holds z at 15,
        // while the second adds 5 on every frame.
        if (LeftRightRotation)
            tr.localEulerAngles = {startLocalRotation.x, startLocalRotation.y,
                                   startLocalRotation.z + rotateCurve.Evaluate(t)};
        else
            tr.localEulerAngles.z += rotateCurve.Evaluate(t);  // a turn per frame about its own z
    }
    if (isScaleFlag) {
        const float x = scaleCurveX.Evaluate(t);
        const float y = samescale ? x : scaleCurveY.Evaluate(t);
        // The curve value is added, not multiplied: a start of 2 and a value of 0.5 give 2.5, and
        // a value of 0 gives the start size.
        tr.localScale = {startLocalScale.x + x, startLocalScale.y + y, tr.localScale.z};
    }
}

ENGINE_REGISTER(ActionController, "ActionController") {
    t.field("moveCurveX", &ActionController::moveCurveX);
    t.field("moveCurveY", &ActionController::moveCurveY);
    t.field("isMoveFlag", &ActionController::isMoveFlag);
    t.field("rotateCurve", &ActionController::rotateCurve);
    t.field("isRotateFlag", &ActionController::isRotateFlag);
    t.field("LeftRightRotation", &ActionController::LeftRightRotation);
    t.field("scaleCurveX", &ActionController::scaleCurveX);
    t.field("scaleCurveY", &ActionController::scaleCurveY);
    t.field("samescale", &ActionController::samescale);
    t.field("isScaleFlag", &ActionController::isScaleFlag);
}
