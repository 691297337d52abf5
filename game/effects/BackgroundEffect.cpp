#include "game/effects/BackgroundEffect.h"

#include "engine/scene/Registry.h"
#include "game/core/FeelSettings.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"

void BackgroundEffect::Awake() {
    engine::SetSingle(this);
    if (bg_sprite_1) tr_bg_1 = &bg_sprite_1->transform();
    if (bg_sprite_2) tr_bg_2 = &bg_sprite_2->transform();
}


void BackgroundEffect::DeactiveMoveBg() { isMoveBgs = false; }

void BackgroundEffect::ActiveMoveBg_Start() {
    ToStartBg();
    isMoveBgs = true;
}

void BackgroundEffect::ActiveMoveBg_Continue() { isMoveBgs = true; }

void BackgroundEffect::ToStartBg() {
    if (!tr_bg_1 || !tr_bg_2) return;
    tr_bg_1->localPosition = {0, 0, tr_bg_1->localPosition.z};
    tr_bg_2->localPosition = {0, kTileSpan, tr_bg_2->localPosition.z};
}

void BackgroundEffect::Update() {
    if (!isMoveBgs || !tr_bg_1 || !tr_bg_2) return;
    const float step = speed_bg_move * engine::Time::deltaTime() / MotionCalm();
    tr_bg_1->localPosition.y -= step;
    tr_bg_2->localPosition.y -= step;

    engine::Vector3& p1 = tr_bg_1->localPosition;
    engine::Vector3& p2 = tr_bg_2->localPosition;
    if (p1.y >= 0 || p2.y >= 0) return;  // wrap only once both tiles are below 0
    if (p1.y < kWrapBelow)
        p1 = {0, kTileSpan, p1.z};
    else if (p2.y < kWrapBelow)
        p2 = {0, kTileSpan, p2.z};
}

ENGINE_REGISTER(BackgroundEffect, "BackgroundEffect") {
    t.field("bg_sprite_1", &BackgroundEffect::bg_sprite_1);
    t.field("bg_sprite_2", &BackgroundEffect::bg_sprite_2);
    t.method("DeactiveMoveBg", &BackgroundEffect::DeactiveMoveBg);
    t.method("ActiveMoveBg_Start", &BackgroundEffect::ActiveMoveBg_Start);
    t.method("ActiveMoveBg_Continue", &BackgroundEffect::ActiveMoveBg_Continue);
    t.method("ToStartBg", &BackgroundEffect::ToStartBg);
}
