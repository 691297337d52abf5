#include "game/effects/BackgoundColorChange.h"

#include "engine/loop/Random.h"
#include "engine/scene/Registry.h"
#include "game/core/FeelSettings.h"
#include "engine/loop/Time.h"

void BackgoundColorChange::Awake() {
    curSprite_bg_1 = Bg_1;
    curSprite_bg_2 = Bg_2;
}

void BackgoundColorChange::Start() { Invoke("StartChangeColor", nextColorTimer); }

void BackgoundColorChange::Update() {
    if (StartColorAnim && curSprite_bg_1) {
        ApplyCurveAlpha();
        if (curSprite_bg_2) curSprite_bg_2->color = curSprite_bg_1->color;
    }
    timeAtCurve += engine::Time::deltaTime();
}

void BackgoundColorChange::StartChangeColor() { StartRoutine(changeColor(), "changeColor"); }

int BackgoundColorChange::BetterRandom() {
    const int count = static_cast<int>(ListColors.size());
    int index = engine::Random::Range(0, count);
    // A repeat still comes out when all three draws hit lastIndex: one time in eight if there are
    // two equally likely indexes.
    if (index == lastIndex) index = engine::Random::Range(0, count);
    if (index == lastIndex) index = engine::Random::Range(0, count);
    lastIndex = index;
    return index;
}

// Callers check curSprite_bg_1 first; there is no null check here.
void BackgoundColorChange::ApplyCurveAlpha() {
    curSprite_bg_1->color.a = startAlpha + AlphaCurve.Evaluate(timeAtCurve);
}

engine::Routine BackgoundColorChange::changeColor() {
    const int target = BetterRandom();
    const float calm = MotionCalm();
    const float duration = ChangeColorTimer * calm;
    // An empty colour list has nothing to blend towards: the cycle only keeps its rhythm.
    const bool canBlend = curSprite_bg_1 && target < static_cast<int>(ListColors.size());
    if (canBlend && duration > 0) {
        const engine::Color from = curSprite_bg_1->color;
        const engine::Color to = ListColors[static_cast<std::size_t>(target)];
        for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime()) {
            if (!curSprite_bg_1) break;
            curSprite_bg_1->color = engine::Color::Lerp(from, to, elapsed / duration);
            ApplyCurveAlpha();
            if (Light_Bg) {
                const engine::Color bg = curSprite_bg_1->color;
                Light_Bg->color = {bg.r, bg.g, bg.b, Light_Bg->color.a};
            }
            co_await engine::Wait{0.01f};
        }
    }
    co_await engine::Wait{nextColorTimer * calm};
    StartChangeColor();
}

ENGINE_REGISTER(BackgoundColorChange, "BackgoundColorChange") {
    t.field("Bg_1", &BackgoundColorChange::Bg_1);
    t.field("Bg_2", &BackgoundColorChange::Bg_2);
    t.field("Light_Bg", &BackgoundColorChange::Light_Bg);
    t.field("ListColors", &BackgoundColorChange::ListColors);
    t.field("AlphaCurve", &BackgoundColorChange::AlphaCurve);
    t.field("ChangeColorTimer", &BackgoundColorChange::ChangeColorTimer);
    t.field("nextColorTimer", &BackgoundColorChange::nextColorTimer);
    t.field("StartColorAnim", &BackgoundColorChange::StartColorAnim);
    t.method("StartChangeColor", &BackgoundColorChange::StartChangeColor);
    t.method("BetterRandom", &BackgoundColorChange::BetterRandom);
}
