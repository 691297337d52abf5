/*
 * Overwrites the alpha of a sprite, an image or both with the curve's value on each update. Either
 * component may be absent.
 */
#include "game/effects/ArrowAlphaEffect.h"

#include "engine/scene/Registry.h"
#include "engine/loop/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void ArrowAlphaEffect::Awake() {
    spr = GetComponent<engine::SpriteRenderer>();
    img = GetComponent<engine::Image>();
    if (spr) startLocalColor = spr->color;
    if (img) startLocalColor = img->color;  // the image's colour wins when both exist
}

void ArrowAlphaEffect::OnEnable() { timeAtCurve = 0; }

void ArrowAlphaEffect::Update() {
    timeAtCurve += engine::Time::deltaTime();
    // Built from the colour read in Awake, so a colour given to the sprite or image later is
    // overwritten at the next update.
    const engine::Color pulsed{startLocalColor.r, startLocalColor.g, startLocalColor.b,
                               moveCurveA.Evaluate(timeAtCurve)};
    if (spr) spr->color = pulsed;
    if (img) img->color = pulsed;
}

ENGINE_REGISTER(ArrowAlphaEffect, "ArrowAlphaEffect") {
    t.field("moveCurveA", &ArrowAlphaEffect::moveCurveA);
    t.field("timeAtCurve", &ArrowAlphaEffect::timeAtCurve);
}
