// Buttons whose action costs crystals: a price out of reach looks it, and a press it cannot pay
// answers with a shake and a notice while the game's state stays as it was.
#include "screens_fixture.h"

#include "engine/scene/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/SaveGameManager.h"
#include "game/screens/ContinueGUI.h"
#include "game/screens/CristalPrice.h"
#include "game/screens/GUIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace screens_test {
namespace {
using Mode = GUIManager::GameMode;

// The screens' priced buttons, each opened with a number of crystals.
struct PricedButton {
    const char* name;
    const char* button;  // the object pressed
    const char* priced;  // the object holding the price check (a store tag's is its tile's)
    int price;
    enum { Continue, GameOver, Store } screen;
};
void PrintTo(const PricedButton& b, std::ostream* os) { *os << b.button; }

class PriceAnswer : public ScreensTest {
protected:
    void SetUp() override { Launch(); }

    void OpenContinue(int cristals) {
        core().set_user_cristals(cristals);
        DieAwayFromStart();
        Seconds(0.3);
    }
    void OpenGameOver(int cristals) {
        core().set_user_cristals(cristals);
        core().set_progress_open_block(25);
        EndRunWithScore(0);
        while (gui().isFadeActive) Frames(1);
    }
    void OpenStore(int cristals) {
        core().set_user_cristals(cristals);
        gui().OpenShop();
        Seconds(0.3);
    }
    void Open(const PricedButton& b, int cristals) {
        switch (b.screen) {
        case PricedButton::Continue: return OpenContinue(cristals);
        case PricedButton::GameOver: return OpenGameOver(cristals);
        case PricedButton::Store: return OpenStore(cristals);
        }
    }
    CristalPrice& Price(const PricedButton& b) { return *Object(b.priced).GetComponent<CristalPrice>(); }
    // What the rules keep: crystals, progress, skins and the mode.
    std::string State() {
        return std::to_string(core().user_cristals()) + "/" + std::to_string(store().GetInt("gold", -1)) + "/" +
               std::to_string(core().progress_open_block()) + "/" + store().GetString("LevelsComplete", "-") + "/" +
               std::to_string(static_cast<int>(gui().game_mode));
    }
};

class EachPricedButton : public PriceAnswer, public ::testing::WithParamInterface<PricedButton> {};

TEST_P(EachPricedButton, APressThatCannotBePaidShakesShowsTheNoticeAndChangesNothing) {
    const PricedButton& b = GetParam();
    Open(b, b.price - 1);
    CristalPrice& price = Price(b);
    engine::GameObject& shaken = price.gameObject();
    const float restX = shaken.transform().localPosition.x;
    ASSERT_FALSE(price.notice->activeSelf());
    const std::string before = State();
    Click(b.button);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(price.notice->activeInHierarchy()) << "the notice answers at once";
    EXPECT_EQ(TextOf(price.notice->path() + "/Label"), "Not enough crystals");
    float furthest = 0;
    for (int f = 0; f < 20; ++f) {
        Frames(1);
        furthest = std::max(furthest, std::abs(shaken.transform().localPosition.x - restX));
    }
    EXPECT_GT(furthest, 5.0f) << "the button shakes";
    Seconds(2);
    EXPECT_EQ(shaken.transform().localPosition.x, restX) << "and comes to rest where it was";
    EXPECT_FALSE(price.notice->activeSelf()) << "the notice goes after a moment";
    EXPECT_EQ(State(), before);
}

TEST_P(EachPricedButton, APayablePressGetsNoNoticeEvenWhenItSpendsTheLastCrystals) {
    const PricedButton& b = GetParam();
    Open(b, b.price);
    Click(b.button);
    EXPECT_EQ(core().user_cristals(), 0) << "the action was paid";
    EXPECT_FALSE(Price(b).notice->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EachPricedButton,
    ::testing::Values(PricedButton{"Continue", "Canvas/Continue/Btn", "Canvas/Continue/Btn", 5, PricedButton::Continue},
                      PricedButton{"GameOver", "Canvas/GameOver/BuyProgress", "Canvas/GameOver/BuyProgress", 5,
                                   PricedButton::GameOver},
                      PricedButton{"StoreTile", "Canvas/Store/Skins/Skin_2", "Canvas/Store/Skins/Skin_2", 15,
                                   PricedButton::Store},
                      PricedButton{"StoreTag", "Canvas/Store/Skins/Skin_2/Buy", "Canvas/Store/Skins/Skin_2", 15,
                                   PricedButton::Store}),
    [](const ::testing::TestParamInfo<PricedButton>& info) { return std::string(info.param.name); });

TEST_F(PriceAnswer, APriceOutOfReachLooksDimmedAndTheCountNearItWarns) {
    OpenContinue(4);
    const CristalPrice& price = *Object("Canvas/Continue/Btn").GetComponent<CristalPrice>();
    const engine::Color shown = price.price_txt->color;
    EXPECT_LT(price.price_txt->color.a, 0.5f);
    EXPECT_LT(price.gem_img->color.a, 0.5f);
    EXPECT_EQ(price.count_txt->color, price.warning);
    EXPECT_EQ(TextOf("Canvas/Continue/Count"), "4") << "the offer shows the crystals the player has";
    core().set_user_cristals(5);
    Frames(1);
    EXPECT_GT(price.price_txt->color.a, shown.a);
    EXPECT_EQ(price.gem_img->color.a, 1.0f);
    EXPECT_NE(price.count_txt->color, price.warning);
    EXPECT_EQ(TextOf("Canvas/Continue/Count"), "5");
}

TEST_F(PriceAnswer, InTheStoreOnlyThePricesOutOfReachAreDimmedAndOpenSkinsShowNone) {
    OpenStore(20);
    auto dimmed = [&](int skin) {
        return Object("Canvas/Store/Skins/Skin_" + std::to_string(skin) + "/Buy").GetComponent<engine::Image>()->color.a < 1;
    };
    EXPECT_FALSE(dimmed(1)) << "10";
    EXPECT_FALSE(dimmed(3)) << "20";
    EXPECT_TRUE(dimmed(4)) << "25";
    // The worn skin has no price: a press on its tile selects it, with no notice.
    Click("Canvas/Store/Skins/Skin_0");
    EXPECT_FALSE(IsActive("Canvas/Store/Skins/Skin_0/Notice"));
}

TEST_F(PriceAnswer, AScreenClosedMidShakeOpensAgainAtRestWithoutTheNotice) {
    OpenStore(0);
    engine::GameObject& tile = Object("Canvas/Store/Skins/Skin_2");
    const float restX = tile.transform().localPosition.x;
    Click("Canvas/Store/Skins/Skin_2");
    Frames(3);
    ASSERT_NE(tile.transform().localPosition.x, restX);
    gui().CloseShop();
    Seconds(0.5);
    gui().OpenShop();
    Frames(1);
    EXPECT_EQ(tile.transform().localPosition.x, restX);
    EXPECT_FALSE(IsActive("Canvas/Store/Skins/Skin_2/Notice"));
}

}  // namespace
}  // namespace screens_test
