// The bot's visit to the skin store between runs, through the game's own screens: it buys the
// cheapest skin its crystals pay for, wears it, closes the store and plays on.
#include "bot/ScreenReader.h"
#include "driver/Autoplay.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/store/StoreService.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kFrames = 1500;  // 25 s of game time: the visit at launch and the start of a run

TEST(BotShopping, BuysTheCheapestSkinItCanPayForWearsItAndPlaysOn) {
    struct Case {
        const char* name;
        bool shops;
        int cristals;
        int cristalsAfter;
        const char* skinsAfter;  // the start of the stored list; "" when never written
        int touches;
    } cases[] = {
        {"pays for the cheapest", true, 40, 30, "1,2,0,", 1},
        {"cannot pay", true, 5, 5, "", 0},
        {"does not shop", false, 40, 40, "", 0},
    };
    for (const Case& c : cases) {
        std::string folder = (std::filesystem::temp_directory_path() / "bot_shopping_XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        {
            engine::HeadlessPlatform platform;
            engine::Engine engine(platform);
            engine.random().Seed(3);
            engine.SetDataDirectory(folder);
            engine::Store& store = engine.Get<engine::StoreService>().store();
            store.SetInt("gold", c.cristals);
            {
                const engine::EngineScope scope{engine};
                engine.scene().Load("scenes/game");
            }
            bot::BotSettings settings;
            settings.shops = c.shops;
            settings.takeContinue = false;  // no crystals spent on anything but skins
            settings.takeCristals = false;
            driver::Autoplay autoplay(engine, settings, 3);
            int touches = 0;
            for (int i = 0; i < kFrames && autoplay.runsFinished() == 0; ++i) {
                autoplay.Frame();
                for (const bot::PurchaseTouch& t : autoplay.TakePurchaseTouches()) {
                    ++touches;
                    EXPECT_EQ(t.skin, 1) << c.name;
                    EXPECT_EQ(t.price, 10) << c.name;
                }
            }
            EXPECT_EQ(touches, c.touches) << c.name;
            EXPECT_EQ(store.GetInt("gold", -1), c.cristalsAfter) << c.name;
            EXPECT_EQ(store.GetString("LevelsComplete").substr(0, std::string(c.skinsAfter).size()), c.skinsAfter)
                << c.name;
            const bot::ScreenReader screen(engine);
            EXPECT_FALSE(screen.Shown("Canvas/Store")) << c.name;
            ASSERT_NE(screen.MainCamera(), nullptr);
            EXPECT_GT(screen.MainCamera()->transform().position().y, 1.0f) << c.name << ": no run was played";
        }
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
