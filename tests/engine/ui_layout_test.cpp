// UI rectangles: anchors, pivot, offset, size and scale, composed up to the canvas and scaled to
// screens of other shapes (with bars); fill amounts kept within 0..1; animatable UI properties.
#include "engine/anim/Animatable.h"
#include "engine/scene/ObjectLoader.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {
using namespace engine;

// Canvas (1080×1920)
//   Panel: stretched, 50 in from the sides and 100 from top and bottom
//     Badge: 200×100 hanging from the panel's top right corner, 10 left and 20 down
//   Dot: 100×100 at the centre, moved by (30, 40)
//   Half: 400×200 with its pivot at the centre of the canvas, scaled by 0.5
//     Corner: 100×50 in Half's top right corner
constexpr const char* kLayout = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                    "sizeDelta": [-100, -200]}],
   "children": [{"name": "Badge", "position": [-10, -20, 0],
                 "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                 "pivot": [1, 1], "sizeDelta": [200, 100]}]}]},
  {"name": "Dot", "position": [30, 40, 0], "components": [{"type": "RectTransform"}, {"type": "Image"}]},
  {"name": "Half", "scale": [0.5, 0.5, 1],
   "components": [{"type": "RectTransform", "pivot": [0, 0], "sizeDelta": [400, 200]}],
   "children": [{"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
                                                   "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 50]}]}]}
]})";

// Compares each side with a tolerance, because scaling and anchoring in floats may leave small
// rounding errors. The text names the case, as the failing line is the same for all callers.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

struct UiLayoutTest : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    // Initialised after the engine and the scope declared above it, which loading the template
    // needs. The reference is to an object that lives in the engine's scene.
    GameObject& canvas = LoadTemplateText(engine.scene(), kLayout, "layout.json");
    // The path is relative to the canvas, as in "Panel/Badge". It must name an object that has a
    // RectTransform, since both lookups are dereferenced at once.
    RectTransform& rt(const char* path) { return *canvas.Find(path)->GetComponent<RectTransform>(); }
};

// Panel stretches with a size delta of (-100, -200), so it measures 1080 - 100 by 1920 - 200.
// Badge's pivot is its top right corner, at (1030 - 10, 1820 - 20) = (1020, 1800), and its
// rectangle starts 200 left of and 100 below that. Corner starts at (300, 150) in Half's unscaled
// space; halved and added to (540, 960) this gives (690, 1035).
TEST_F(UiLayoutTest, AnchorsPivotOffsetAndScaleGiveCanvasRects) {
    struct Case { const char* path; Rect inCanvas; } cases[] = {
        {"Panel", {50, 100, 980, 1720}},
        {"Panel/Badge", {820, 1700, 200, 100}},
        {"Dot", {520, 950, 100, 100}},
        {"Half", {540, 960, 200, 100}},
        {"Half/Corner", {690, 1035, 50, 25}},  // placed in Half's space, then scaled with it
    };
    for (const auto& c : cases) ExpectRect(rt(c.path).RectInCanvas(), c.inCanvas, c.path);
}

TEST_F(UiLayoutTest, ScreenRectsScaleToTheScreenFromNineBySixteenToNineByTwentyOne) {
    struct Case { Vector2 screen; const char* path; Rect onScreen; } cases[] = {
        {{1080, 1920}, "Panel/Badge", {820, 1700, 200, 100}},
        // 2:3 is wider than 9:16: scale 1080/1920, bars of 56.25 px left and right.
        {{720, 1080}, "Panel/Badge", {517.5f, 956.25f, 112.5f, 56.25f}},
        {{720, 1080}, "Panel", {84.375f, 56.25f, 551.25f, 967.5f}},
        // 9:20 is filled: scale 1, the area 2400 tall, the badge still 120 below the top.
        {{1080, 2400}, "Panel/Badge", {820, 2180, 200, 100}},
        {{1080, 2400}, "Dot", {520, 1190, 100, 100}},
        // Taller than 9:21: the area stops at 2520, with bars of 90 px above and below.
        {{1080, 2700}, "Panel/Badge", {820, 2390, 200, 100}},
        {{540, 960}, "Dot", {260, 475, 50, 50}},
    };
    for (const auto& c : cases) {
        platform.SetScreenSize(c.screen);
        const std::string what = std::string(c.path) + " at " + std::to_string(int(c.screen.x)) + "x" +
                                 std::to_string(int(c.screen.y));
        ExpectRect(rt(c.path).ScreenRect(), c.onScreen, what);
    }
    platform.SetScreenSize({720, 1080});
    ExpectRect(Canvas::AreaOnScreen(platform.ScreenSize()), {56.25f, 0, 607.5f, 1080}, "canvas area at 2:3");
    const Vector2 back = Canvas::ScreenToCanvas({517.5f, 956.25f}, platform.ScreenSize());
    EXPECT_NEAR(back.x, 820, 1e-3);
    EXPECT_NEAR(back.y, 1700, 1e-3);
}

// Children of a canvas lay out inside the part clear of the notch and the home bar; a bar that
// already keeps the area off an edge takes its share of the inset.
TEST_F(UiLayoutTest, SafeInsetsKeepTheLayoutOffTheScreensEdges) {
    struct Case { Vector2 screen; Insets insets; const char* path; Rect onScreen; } cases[] = {
        {{1080, 2340}, {0, 0, 100, 60}, "Panel", {50, 160, 980, 1980}},
        {{1080, 2340}, {0, 0, 100, 60}, "Panel/Badge", {820, 2020, 200, 100}},
        {{1080, 2340}, {0, 0, 100, 60}, "Dot", {520, 1140, 100, 100}},
        {{1080, 2340}, {30, 40, 0, 0}, "Panel", {80, 100, 910, 2140}},
        // Taller than 9:21: 90 px bars above and below, so a 100 px inset keeps 10 px of the area.
        {{1080, 2700}, {0, 0, 100, 100}, "Panel", {50, 200, 980, 2300}},
        // Wider than 9:16: the side bars (56.25 px) already cover a 40 px inset.
        {{720, 1080}, {40, 40, 0, 0}, "Panel", {84.375f, 56.25f, 551.25f, 967.5f}},
    };
    for (const auto& c : cases) {
        platform.SetScreenSize(c.screen);
        platform.SetSafeInsets(c.insets);
        ExpectRect(rt(c.path).ScreenRect(), c.onScreen, std::string(c.path) + " at " + std::to_string(int(c.screen.y)));
    }
}

// The anchored position and the x and y of the transform's local position are one value seen from
// two sides, and a write through either shows in the other. With x at -60 the left edge is 540 -
// 60 - 50 = 430, as Dot is 100 wide around its pivot.
TEST_F(UiLayoutTest, AnchoredPositionIsTheLocalPosition) {
    RectTransform& dot = rt("Dot");
    EXPECT_EQ(dot.anchoredPosition(), Vector2(30, 40));
    dot.transform().localPosition.x = -60;
    EXPECT_NEAR(dot.RectInCanvas().x, 430, 1e-3);
    dot.SetAnchoredPosition({0, 0});
    EXPECT_EQ(dot.transform().localPosition, Vector3(0, 0, 0));
}

// The limits hold for each way of writing the amount: the setter, the animation property, the
// parsed field and the scene file. NaN needs its own case because ordered comparisons with it are
// false, so a clamp made of plain comparisons would let it through; here it reads back as 0.
TEST(UiFill, WritesAreKeptWithinZeroAndOne) {
    struct Case { float written, read; } cases[] = {
        {1.5f, 1}, {-0.2f, 0}, {0.25f, 0.25f}, {0, 0}, {1, 1},
        {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 1},
    };
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    Image& image = *engine.scene().CreateObject("Bar").AddComponent<Image>();
    const FieldInfo& field = *Registry::Get().Find("Image")->FindField("fillAmount");
    const AnimatableProperty& animated = *FindAnimatable("Image.fillAmount");
    for (auto [written, read] : cases) {
        // Starting from 0.5, which no case expects as its result, makes a write that was ignored
        // show up as a failure.
        image.SetFillAmount(0.5f);
        image.SetFillAmount(written);
        EXPECT_EQ(image.fillAmount(), read) << written;
        image.SetFillAmount(0.5f);
        animated.set(image.gameObject(), written);
        EXPECT_EQ(animated.get(image.gameObject()), read) << "animated " << written;
    }
    // Scripts write through the same setter.
    ASSERT_TRUE(field.parse(image, "1.5"));
    EXPECT_EQ(image.fillAmount(), 1);
    // And so do scene files.
    GameObject& loaded = LoadTemplateText(
        engine.scene(), R"({"name": "L", "components": [{"type": "Image", "fillAmount": -0.2}]})", "fill.json");
    EXPECT_EQ(loaded.GetComponent<Image>()->fillAmount(), 0);
}

// Origin 0 keeps the left or bottom edge and origin 1 the right or top edge. A quarter of 400 is
// 100, so from the right the part starts at 100 + 400 - 100 = 400. An amount of 0 leaves a
// rectangle without width at the origin, and the radial method returns the full rectangle whatever
// the amount.
TEST(UiFill, FilledPartGrowsFromItsOrigin) {
    const Rect full{100, 200, 400, 80};
    struct Case { FillMethod method; int origin; float amount; Rect part; } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {100, 200, 100, 80}},
        {FillMethod::Horizontal, 1, 0.25f, {400, 200, 100, 80}},
        {FillMethod::Vertical, 0, 0.5f, {100, 200, 400, 40}},
        {FillMethod::Vertical, 1, 0.5f, {100, 240, 400, 40}},
        {FillMethod::Horizontal, 0, 0, {100, 200, 0, 80}},
        {FillMethod::Radial360, 2, 0.3f, full},
    };
    for (const auto& c : cases)
        ExpectRect(FilledPart(full, c.method, c.origin, c.amount), c.part,
                   std::to_string(int(c.method)) + "/" + std::to_string(c.origin) + "/" + std::to_string(c.amount));
}

// Text and CanvasGroup are added because the layout gives Dot only an Image. Each value is read
// back through the property and then from the component itself, so a property that kept a private
// copy would fail.
TEST_F(UiLayoutTest, AnimatablePropertiesDriveTheirComponents) {
    GameObject& dot = *canvas.Find("Dot");
    dot.AddComponent<Text>();
    dot.AddComponent<CanvasGroup>();
    struct Case { const char* name; float value; } cases[] = {
        {"RectTransform.anchoredPosition.x", 120}, {"RectTransform.anchoredPosition.y", -80},
        {"Image.color.a", 0.3f}, {"Text.color.a", 0.6f}, {"CanvasGroup.alpha", 0.2f},
    };
    for (const auto& c : cases) {
        const AnimatableProperty* p = FindAnimatable(c.name);
        // Stops the test at an unknown name, since the pointer is used in the next step.
        ASSERT_NE(p, nullptr) << c.name;
        p->set(dot, c.value);
        EXPECT_FLOAT_EQ(p->get(dot), c.value) << c.name;
    }
    EXPECT_FLOAT_EQ(dot.GetComponent<Image>()->color.a, 0.3f);
    EXPECT_FLOAT_EQ(dot.GetComponent<Text>()->color.a, 0.6f);
    EXPECT_FLOAT_EQ(dot.GetComponent<CanvasGroup>()->alpha, 0.2f);
    // The animated position moves the element's rectangle.
    ExpectRect(rt("Dot").RectInCanvas(), {610, 830, 100, 100}, "animated Dot");
    // An object without the component is left alone.
    GameObject& panel = *canvas.Find("Panel");
    // Panel has a RectTransform but no Image. The write does nothing, and reading gives 0.
    FindAnimatable("Image.color.a")->set(panel, 0.5f);
    EXPECT_EQ(FindAnimatable("Image.color.a")->get(panel), 0);
}

}  // namespace
