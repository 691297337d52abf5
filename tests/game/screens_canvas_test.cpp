// What the game's canvas file must hold for the screens to work: every screen animated and hiding
// itself, every button pressable, one picture per unlockable block, skins that carry their own
// index, and pictures that exist.
#include "screens_fixture.h"

#include "engine/anim/Animator.h"
#include "engine/data/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ContentCounts.h"
#include "game/effects/AnimationFinish.h"
#include "game/screens/ButtonSize.h"
#include "game/screens/GUIManager.h"
#include "game/screens/GameOverGUI.h"
#include "game/screens/IdPieces.h"
#include "game/screens/ItemSkin.h"
#include "game/screens/StoreGUI.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <set>

namespace screens_test {
namespace {

// Each test gets a freshly launched scene. The helpers walk the canvas by object and compare
// screen rectangles, so the checks also cover elements that no test names.
class GameCanvas : public ScreensTest {
protected:
    // An ASSERT that fails in Launch returns only from Launch, but gtest skips the test body after
    // a fatal failure during SetUp.
    void SetUp() override { Launch(); }
    // Visits a parent before its children and does not look at whether an object is active; a
    // caller that wants only visible objects must filter them itself.
    void ForEachObject(engine::GameObject& root, const std::function<void(engine::GameObject&)>& visit) {
        visit(root);
        for (engine::GameObject* child : root.children()) ForEachObject(*child, visit);
    }
    // The path must name an object with a RectTransform: an unknown path throws in Object, while a
    // missing component is not checked here.
    engine::Rect Rect(std::string_view path) { return Object(path).GetComponent<engine::RectTransform>()->ScreenRect(); }

    // A window's glass either covers each drawn element of the screens beneath it or leaves it
    // whole: an element cut by the glass's edge shows as a stray sliver (the top of a digit, half
    // a line of text).
    void ExpectCutsNothing(const std::string& window) {
        // Measured once, so the window must have finished its show animation before this is
        // called; the callers wait a second for that.
        const engine::Rect glass = Rect(window + "/Glass");
        ForEachObject(Object("Canvas"), [&](engine::GameObject& o) {
            const std::string path = o.path();
            // The prefix test skips the window itself with all its parts, the glass included.
            // Hidden objects are skipped because they cannot show a sliver.
            if (!o.activeInHierarchy() || path.starts_with(window) || path == "Canvas/Fader") return;
            const auto* image = o.GetComponent<engine::Image>();
            const auto* label = o.GetComponent<engine::Text>();
            const auto* rect = o.GetComponent<engine::RectTransform>();
            // Only something drawn can be cut: an image with a sprite or a label with text. Plain
            // containers may cross the edge freely.
            if (!rect || !((image && !image->sprite.empty()) || (label && !label->text.empty()))) return;
            const engine::Rect r = rect->ScreenRect();
            // Touching edges count as whole. With glass from x = 100 to 300 and the heights
            // inside, an element from 100 to 300 is inside, one from 300 to 320 is apart, and one
            // from 90 to 110 is neither and fails. Being clear on one axis is enough for apart.
            const bool inside = r.x >= glass.x && r.y >= glass.y && r.x + r.width <= glass.x + glass.width &&
                                r.y + r.height <= glass.y + glass.height;
            const bool apart = r.x >= glass.x + glass.width || r.x + r.width <= glass.x ||
                               r.y >= glass.y + glass.height || r.y + r.height <= glass.y;
            EXPECT_TRUE(inside || apart) << window << " cuts " << path;
        });
    }
};

TEST_F(GameCanvas, EveryScreenStartsHiddenShowsWhenOpenedAndHidesItselfAtTheEndOfHide) {
    for (const char* path : {"Canvas/Continue", "Canvas/GameOver", "Canvas/Store", "Canvas/Settings"}) {
        engine::GameObject& screen = Object(path);
        EXPECT_FALSE(screen.activeSelf()) << path;
        ASSERT_NE(screen.GetComponent<engine::Animator>(), nullptr) << path;
        EXPECT_NE(screen.GetComponent<AnimationFinish>(), nullptr) << path;
        // The screen is activated directly, without GUIManager, so what follows rests on the
        // screen's own components alone.
        screen.SetActive(true);
        Seconds(0.4);
        EXPECT_EQ(screen.GetComponent<engine::Animator>()->currentStateName(), "shown") << path;
        screen.GetComponent<engine::Animator>()->SetTrigger("hide");
        Seconds(0.4);
        // Nothing in this test deactivates the screen after the trigger, so it must have switched
        // itself off when its hide ended.
        EXPECT_FALSE(screen.activeSelf()) << path;
    }
}

TEST_F(GameCanvas, ThePlayPanelHasItsFourPanelsInTheirStartingPlaces) {
    const char* shown[] = {"Canvas/PlayPanel/LeftPanel", "Canvas/PlayPanel/RightPanel", "Canvas/PlayPanel/CenterPanel"};
    for (const char* path : shown)
        EXPECT_EQ(Object(path).GetComponent<engine::Animator>()->currentStateName(), "shown") << path;
    // The top panel is the exception: it starts hidden while the other three start shown.
    EXPECT_EQ(Object("Canvas/PlayPanel/TopPanel").GetComponent<engine::Animator>()->currentStateName(), "hidden");
    EXPECT_EQ(TextOf("Canvas/PlayPanel/Score"), "0 m");
}

TEST_F(GameCanvas, EveryButtonShrinksWhenPressed) {
    int buttons = 0;
    ForEachObject(Object("Canvas"), [&](engine::GameObject& o) {
        if (!o.GetComponent<engine::Button>()) return;
        ++buttons;
        EXPECT_NE(o.GetComponent<ButtonSize>(), nullptr) << o.path();
    });
    // Guards the walk itself: if it met no buttons, the check inside would pass without having
    // tested anything.
    EXPECT_GT(buttons, 30);
}

TEST_F(GameCanvas, TheUnlockBarHasOnePicturePerBlockBeyondTheBaseOnes) {
    int unlockable = 0;
    // Counts upward from the first number after the base blocks and stops at the first missing
    // file, so the numbering must have no gaps. If kBaseBlocks were 5 and the files 5 to 16
    // existed, the count would be 12.
    while (engine::Resources::Exists("LevelPrefabs/level_block_" + std::to_string(content::kBaseBlocks + unlockable), ".json"))
        ++unlockable;
    // Without this floor, a resource root where no block is found would give 0, and an empty
    // picture list would then match it.
    ASSERT_GE(unlockable, 12);
    EXPECT_EQ(static_cast<int>(gameOver().listTracs.size()), unlockable);
    for (const engine::Sprite& picture : gameOver().listTracs)
        EXPECT_TRUE(std::filesystem::exists(engine::Resources::Root() / picture.path)) << picture.path;
}

TEST_F(GameCanvas, TheNextBlockPictureAndItsMaskLieInsideTheUnlockBarsFrame) {
    const engine::Rect frame = Rect("Canvas/GameOver/Progress/Frame");
    const engine::Rect picture = Rect("Canvas/GameOver/Progress/NextBlock");
    EXPECT_EQ(Rect("Canvas/GameOver/Progress/Mask"), picture) << "the mask hides exactly the picture";
    // Strictly inside: the frame's stroke lies over the picture's edges, and nothing of it shows outside.
    EXPECT_GT(picture.x, frame.x);
    EXPECT_GT(picture.y, frame.y);
    EXPECT_LT(picture.x + picture.width, frame.x + frame.width);
    EXPECT_LT(picture.y + picture.height, frame.y + frame.height);
}

TEST_F(GameCanvas, TheContinueOfferCutsNothingOfTheRunBeneathIt) {
    // The offer drains for 7.5 s, so one second later it is still open and its show animation,
    // done within 0.4 s, is over.
    DieAwayFromStart();
    Seconds(1.0);
    ExpectCutsNothing("Canvas/Continue");
}

TEST_F(GameCanvas, TheStoreCutsNothingOfTheGameOverScreenBeneathIt) {
    // The game-over screen has to be up before the store opens over it, since only active objects
    // are compared with the glass.
    EndRunWithScore(7);
    Seconds(2.5);
    gui().OpenShop();
    Seconds(1.0);
    ExpectCutsNothing("Canvas/Store");
}

TEST_F(GameCanvas, TheSettingsWindowCutsNothingOfTheWaitingScreenBeneathIt) {
    gui().OpenSettings();
    Seconds(1.0);
    ExpectCutsNothing("Canvas/Settings");
}

TEST_F(GameCanvas, EverySkinCarriesItsOwnIndexInItsIdentifierAndItsLot) {
    // The one call of a button to an operation of that name; the test fails where there is not exactly one.
    auto callTo = [](const engine::Button& button, std::string_view method) -> const engine::ButtonCall* {
        const engine::ButtonCall* found = nullptr;
        for (const engine::ButtonCall& call : button.onClick) {
            if (call.method != method) continue;
            EXPECT_EQ(found, nullptr) << "two calls of " << method;
            found = &call;
        }
        return found;
    };
    const auto& skins = shop().listSkins;
    ASSERT_EQ(skins.size(), static_cast<std::size_t>(content::kSkinCount));
    std::set<std::string> ids;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const ItemSkin& skin = *skins[i];
        EXPECT_EQ(screens::IdPieceNumber(skin.id_skin, 1), static_cast<int>(i)) << skin.id_skin;
        EXPECT_TRUE(ids.insert(skin.id_skin).second) << "duplicate " << skin.id_skin;
        const auto* buy = skin.buy_btn->GetComponent<engine::Button>();
        ASSERT_NE(buy, nullptr) << i;
        const engine::ButtonCall* buyCall = callTo(*buy, "BuySkin");
        ASSERT_NE(buyCall, nullptr) << i;
        const std::string lot = buyCall->arg.value_or("");
        EXPECT_EQ(screens::IdPieceNumber(lot, 1), static_cast<int>(i));
        EXPECT_EQ(screens::IdPieceNumber(lot, 2), std::stoi(skin.price_txt->text)) << "the label shows the price charged";
        // The tile selects its skin and, while it is locked, buys the same lot as its tag.
        const auto* tile = skin.gameObject().GetComponent<engine::Button>();
        ASSERT_NE(tile, nullptr) << i;
        const engine::ButtonCall* select = callTo(*tile, "SelectSkin");
        const engine::ButtonCall* tileBuy = callTo(*tile, "BuySkin");
        ASSERT_TRUE(select && tileBuy) << i;
        EXPECT_EQ(select->arg, skin.id_skin);
        EXPECT_EQ(tileBuy->arg, lot);
        EXPECT_LT(select, tileBuy) << "a bought skin is not worn by the press that bought it";
        for (const engine::Button* button : {buy, tile})
            EXPECT_EQ(button->onClick.front().method, "CheckPrice") << i << ": the price is checked before the action";
    }
}

TEST_F(GameCanvas, EveryPictureOfTheInterfaceExists) {
    // There is no check for activity, so pictures on screens that start hidden are looked up as
    // well.
    ForEachObject(Object("Canvas"), [&](engine::GameObject& o) {
        const auto* image = o.GetComponent<engine::Image>();
        if (!image || image->sprite.empty()) return;
        EXPECT_TRUE(std::filesystem::exists(engine::Resources::Root() / image->sprite.path))
            << o.path() << ": " << image->sprite.path;
    });
}

}  // namespace
}  // namespace screens_test
