// Which UI element takes a pointer: the topmost raycast target under the point, with canvases by
// sorting order, children over parents, later siblings over earlier ones, and groups that are
// transparent or let pointers through passed over.
#include "engine/scene/ObjectLoader.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiPointerRouter.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace engine;

// At 1080×1920 canvas units are pixels. "Overlay" comes first in the file but sorts on top;
// "Under" comes last but sorts below.
constexpr const char* kScene = R"({"objects": [
 {"name": "Overlay", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
   {"name": "Popup", "position": [0, 600], "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}]}]},
 {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
   {"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]},
   {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [600, 600]}, {"type": "Image"}], "children": [
     {"name": "Inner", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}]}]},
   {"name": "Later", "position": [250, 0], "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}]},
   {"name": "Faded", "components": [{"type": "CanvasGroup", "alpha": 0}], "children": [
     {"name": "Ghost", "position": [0, -600], "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}]}]},
   {"name": "PassThrough", "components": [{"type": "CanvasGroup", "blocksRaycasts": false}], "children": [
     {"name": "Glass", "position": [-300, -600], "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Text"}]}]},
   {"name": "Decor", "position": [300, -600], "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image", "raycastTarget": false}]},
   {"name": "Hidden", "active": false, "position": [0, -300], "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}]},
   {"name": "Mute", "position": [-300, 300], "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image", "enabled": false}]},
   {"name": "Buy", "position": [0, 300], "components": [{"type": "RectTransform", "sizeDelta": [300, 100]}, {"type": "Image"}, {"type": "Button"}], "children": [
     {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Text"}]}]}]},
 {"name": "Under", "components": [{"type": "Canvas", "sortingOrder": -1}], "children": [
   {"name": "Floor", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}]}]}
]})";

// Members are built in the order they stand, so the platform exists before the engine and the
// scope opens on a finished engine; the constructor body loads the scene after all three. They are
// torn down in reverse, the scope first.
struct UiHitTest : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    UiHitTest() { LoadSceneText(engine.scene(), kScene, "hits.json"); }
    // Turns the router's answer into text: the slash-joined path of the object hit, or "none" when
    // nothing takes the point. A failed check then prints which element took the pointer.
    std::string HitAt(Vector2 p) {
        GameObject* hit = UiPointerRouter::Of(engine).HitTest(p);
        return hit ? hit->path() : "none";
    }
};

// Points count from the lower left, and a centred element sits around (540, 960). Popup at (0,
// 600), 300 wide and high, therefore covers x 390 to 690 and y 1410 to 1710. Panel covers 240 to
// 840 by 660 to 1260, so the points for Hidden (y 600), Mute (x 200) and Buy (y 1290) lie just
// outside it; otherwise Panel, not Back, would be what is left beneath them. The Later point at x
// 750 lies inside both Panel and Later, which starts at 690.
TEST_F(UiHitTest, TopmostTargetUnderThePointTakesIt) {
    struct Case { Vector2 point; const char* hit; const char* why; } cases[] = {
        {{540, 1500}, "Overlay/Popup", "a canvas of higher sorting order lies on top"},
        {{100, 100}, "Canvas/Back", "only the background is there"},
        {{540, 960}, "Canvas/Panel/Inner", "a child lies over its parent"},
        {{300, 960}, "Canvas/Panel", "the parent outside its child"},
        {{750, 960}, "Canvas/Later", "a later sibling lies over an earlier one"},
        {{540, 360}, "Canvas/Back", "a group with alpha 0 is passed over"},
        {{240, 360}, "Canvas/Back", "a group that does not block raycasts is passed over"},
        {{840, 360}, "Canvas/Back", "an image that is no raycast target"},
        {{540, 600}, "Canvas/Back", "an inactive object"},
        {{200, 1300}, "Canvas/Back", "a disabled image"},
        {{540, 1290}, "Canvas/Buy", "a hit on a button's label goes to the button"},
    };
    // The reason of the case is printed on failure, since one loop serves all the rules and the
    // line number alone would not tell which broke.
    for (const auto& c : cases) EXPECT_EQ(HitAt(c.point), c.hit) << c.why;
}

// Back and Floor are both stretched over the whole canvas, so Floor can show itself only once the
// canvas above it is inactive. Overlay is separate from the canvas switched off and keeps taking
// its own points. With Under inactive too, (100, 100) lies outside Popup and nothing remains to
// take it.
TEST_F(UiHitTest, LowerCanvasTakesWhatTheOthersLeave) {
    engine.scene().Find("Canvas")->SetActive(false);
    EXPECT_EQ(HitAt({100, 100}), "Under/Floor");
    EXPECT_EQ(HitAt({540, 1500}), "Overlay/Popup");
    engine.scene().Find("Under")->SetActive(false);
    EXPECT_EQ(HitAt({100, 100}), "none");
}

// The canvas keeps its shape, so 1080 px of height give a scale of 1080/1920 = 0.5625 and a width
// of 607.5. The remaining 112.5 px are split into two bars.
TEST_F(UiHitTest, BarsBesideANarrowerCanvasTakeNothing) {
    platform.SetScreenSize({720, 1080});  // canvas from x = 56.25 to 663.75
    EXPECT_EQ(HitAt({40, 540}), "none");
    // Screen x 70 becomes canvas x (70 - 56.25) / 0.5625, about 24, which is left of Panel's edge
    // at 240, so Back takes it.
    EXPECT_EQ(HitAt({70, 540}), "Canvas/Back");
    EXPECT_EQ(HitAt({360, 540}), "Canvas/Panel/Inner");  // the centre of the screen
    EXPECT_EQ(HitAt({700, 540}), "none");
}

}  // namespace
