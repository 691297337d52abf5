// Immediate-mode buttons without a drawing back end: what each pass reports as drawn, and which
// button a queued click presses.
#include "engine/input/ImmediateGui.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace engine;

// Draws `count` buttons, each overlapping the next by half its width.
class Row : public Component {
public:
    int count = 3;
    std::vector<int> clicked;
    void OnGUI() override {
        for (int i = 0; i < count; ++i)
            if (Gui::Button({i * 50.0f, 0, 100, 40}, "button number " + std::to_string(i))) clicked.push_back(i);
    }
};

struct ImmediateGuiTest : ::testing::Test {
    HeadlessPlatform platform;
    Engine engine{platform};
    engine::EngineScope scope{engine};
    Row& row = *engine.scene().CreateObject("Row").AddComponent<Row>();
    ImmediateGui& gui = engine.Get<ImmediateGui>();
};

TEST_F(ImmediateGuiTest, EachPassReportsOnlyItsOwnButtons) {
    engine.Frame();
    ASSERT_EQ(gui.drawnButtons().size(), 3u);
    EXPECT_EQ(gui.drawnButtons()[2].label, "button number 2");
    EXPECT_EQ(gui.drawnButtons()[2].rect, (Rect{100, 0, 100, 40}));
    row.count = 1;
    engine.Frame();
    ASSERT_EQ(gui.drawnButtons().size(), 1u);
    EXPECT_EQ(gui.drawnButtons()[0].label, "button number 0");
    row.count = 0;
    engine.Frame();
    EXPECT_TRUE(gui.drawnButtons().empty());
}

TEST_F(ImmediateGuiTest, AQueuedClickPressesTheFirstButtonUnderItOncePerPass) {
    gui.QueueClick({75, 20});   // over buttons 0 and 1
    gui.QueueClick({500, 20});  // over none
    gui.QueueClick({160, 20});  // over button 2 only
    engine.RunFrames(4);
    EXPECT_EQ(row.clicked, (std::vector<int>{0, 2}));
}

}  // namespace
