// The UI drawing list: drawing order, screen rectangles, the opacity groups give, and a reused
// vector that stops allocating.
#include "engine/scene/ObjectLoader.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {
using namespace engine;

// Top is listed first but has sorting order 2, so file order and drawing order differ. Fader, Icon
// and Gone each give a different reason to be left out: zero opacity, a disabled component and an
// inactive object.
constexpr const char* kScene = R"({"objects": [
 {"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
   {"name": "Fader", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "Image"}]},
   {"name": "Toast", "components": [{"type": "Text", "text": "hi"}]}]},
 {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
   {"name": "Glass", "components": [{"type": "CanvasGroup", "alpha": 0.5}, {"type": "Image"}], "children": [
     {"name": "Frame", "components": [{"type": "CanvasGroup", "alpha": 0.4}], "children": [
       {"name": "Score", "position": [0, 800], "scale": [2, 2, 1],
        "components": [{"type": "RectTransform", "sizeDelta": [300, 80]}, {"type": "Text", "text": "0 m"}]}]},
     {"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [64, 64]}, {"type": "Image", "enabled": false}]},
     {"name": "Gone", "active": false, "components": [{"type": "Image"}]}]},
   {"name": "Dot", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}]}]}
]})";

struct Drawn {
    std::string path;
    float alpha;
    // Compares alpha exactly. This works for the nested groups because multiplying by 0.5 only
    // changes a float's exponent, so 0.5f * 0.4f is exactly 0.2f.
    bool operator==(const Drawn&) const = default;
    friend void PrintTo(const Drawn& d, std::ostream* os) { *os << d.path << " @" << d.alpha; }
};

std::vector<Drawn> Summary(const std::vector<UiDrawItem>& items) {
    std::vector<Drawn> out;
    for (const auto& item : items) {
        // An item without an image is taken to have a text. The cast gives both branches the
        // common base type that the conditional operator needs.
        const Component* c = item.image ? static_cast<const Component*>(item.image) : item.text;
        out.push_back({c->gameObject().path(), item.alpha});
    }
    return out;
}

struct UiDrawListTest : ::testing::Test {
    HeadlessPlatform platform{1.0f / 60, {540, 960}};
    Engine engine{platform};
    engine::EngineScope scope{engine};
    std::vector<UiDrawItem> items;
    UiDrawListTest() { LoadSceneText(engine.scene(), kScene, "draw.json"); }
};

TEST_F(UiDrawListTest, ListsVisibleElementsBottomFirstWithTheirGroupsOpacity) {
    CollectUiDrawList(engine.scene(), items);
    // Hud first (order 0), parents before children; the transparent fader, the disabled icon and
    // the inactive object are left out.
    EXPECT_EQ(Summary(items), (std::vector<Drawn>{{"Hud/Glass", 0.5f}, {"Hud/Glass/Frame/Score", 0.2f},
                                                  {"Hud/Dot", 1.0f}, {"Top/Toast", 1.0f}}));
    // Stops the test here if the count is wrong, since items 1 and 2 are read by index below.
    ASSERT_EQ(items.size(), 4u);
    const UiDrawItem& score = items[1];
    EXPECT_EQ(score.text->text, "0 m");
    // 540×960 is half the reference size: Score's 300×80 doubled by its scale, then halved.
    EXPECT_FLOAT_EQ(score.screenRect.x, 120);
    EXPECT_FLOAT_EQ(score.screenRect.y, 840);
    EXPECT_FLOAT_EQ(score.screenRect.width, 300);
    EXPECT_FLOAT_EQ(score.screenRect.height, 80);
    // The screen factor 0.5 times Score's own scale of 2 gives 1, while Dot, which has no scale of
    // its own, stays at 0.5.
    EXPECT_FLOAT_EQ(score.pixelsPerUnit, 1.0f);
    EXPECT_FLOAT_EQ(items[2].pixelsPerUnit, 0.5f);
    EXPECT_FLOAT_EQ(EffectiveAlpha(*engine.scene().Find("Hud/Glass/Frame/Score")), 0.2f);
}

TEST_F(UiDrawListTest, FollowsChangesAndReusesItsStorage) {
    CollectUiDrawList(engine.scene(), items);
    // Taken after the first collection, which held four items; the second yields three, so it has
    // no need to grow the vector.
    const UiDrawItem* storage = items.data();
    const std::size_t capacity = items.capacity();
    engine.scene().Find("Top/Fader")->GetComponent<CanvasGroup>()->alpha = 1;
    engine.scene().Find("Hud/Glass/Icon")->GetComponent<Image>()->SetEnabled(true);
    // An order of -1 moves Top below Hud's 0, so its elements now come first in the list.
    engine.scene().Find("Top")->GetComponent<Canvas>()->sortingOrder = -1;
    // Hides the whole subtree, including the Icon enabled just above, which leaves Dot as Hud's
    // only entry.
    engine.scene().Find("Hud/Glass")->SetActive(false);
    CollectUiDrawList(engine.scene(), items);
    EXPECT_EQ(Summary(items), (std::vector<Drawn>{{"Top/Fader", 1.0f}, {"Top/Toast", 1.0f}, {"Hud/Dot", 1.0f}}));
    // The same address and capacity show that the vector was refilled in place, without giving up
    // its memory.
    EXPECT_EQ(items.data(), storage);
    EXPECT_EQ(items.capacity(), capacity);
}

}  // namespace
