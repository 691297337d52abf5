// Transparency pulses on a sprite and/or a UI image, keeping the starting colour's hue.
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/effects/ArrowAlphaEffect.h"

#include <gtest/gtest.h>

namespace {
using namespace engine;

constexpr float kFrame = 1.0f / 64.0f;
const Color kSpriteColor{0.1f, 0.2f, 0.3f, 0.9f};
const Color kImageColor{0.7f, 0.6f, 0.5f, 0.4f};

struct Pulse {
    HeadlessPlatform platform{kFrame};
    Engine engine{platform};
    engine::EngineScope scope{engine};
    GameObject& object = engine.scene().CreateObject("circle_finish");
    SpriteRenderer* sprite = nullptr;
    Image* image = nullptr;
    ArrowAlphaEffect* effect = nullptr;

    Pulse(bool withSprite, bool withImage) {
        object.SetActive(false);
        if (withSprite) (sprite = object.AddComponent<SpriteRenderer>())->color = kSpriteColor;
        if (withImage) (image = object.AddComponent<Image>())->color = kImageColor;
        effect = object.AddComponent<ArrowAlphaEffect>();
        effect->moveCurveA = Curve::Linear(0, 0, 1, 1);  // alpha = time
        object.SetActive(true);
    }
};

TEST(ArrowAlphaEffect, AlphaIsTheCurvesValueOverTheStartingHue) {
    const struct Case {
        bool sprite, image;
        Color hue;  // the red, green and blue both get
    } cases[] = {{true, false, kSpriteColor}, {false, true, kImageColor}, {true, true, kImageColor}};
    for (const auto& c : cases) {
        Pulse p(c.sprite, c.image);
        p.engine.RunFrames(16);
        const Color expected{c.hue.r, c.hue.g, c.hue.b, 16 * kFrame};
        if (p.sprite) {
            EXPECT_EQ(p.sprite->color, expected) << c.sprite << c.image;
        }
        if (p.image) {
            EXPECT_EQ(p.image->color, expected) << c.sprite << c.image;
        }
    }
}

TEST(ArrowAlphaEffect, WithNothingToColourTheTimerStillRuns) {
    Pulse p(false, false);
    p.engine.RunFrames(16);
    EXPECT_FLOAT_EQ(p.effect->timeAtCurve, 16 * kFrame);
}

TEST(ArrowAlphaEffect, TheTimerRestartsOnActivationAndWhenRewoundFromOutside) {
    Pulse p(true, false);
    p.engine.RunFrames(32);
    p.effect->timeAtCurve = 0;  // as the track generator does when it lays out a run
    p.engine.RunFrames(1);
    EXPECT_FLOAT_EQ(p.sprite->color.a, kFrame);

    p.engine.RunFrames(20);
    p.object.SetActive(false);
    p.engine.RunFrames(20);
    EXPECT_FLOAT_EQ(p.effect->timeAtCurve, 21 * kFrame);  // a hidden pulse does not advance
    p.object.SetActive(true);
    p.engine.RunFrames(1);
    EXPECT_FLOAT_EQ(p.sprite->color.a, kFrame);
    EXPECT_FLOAT_EQ(p.sprite->color.r, kSpriteColor.r);  // the hue is the one taken at creation
}

}  // namespace
