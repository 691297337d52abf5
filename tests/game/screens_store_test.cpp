// The skin store: buying with crystals, selecting and dressing the dot, the page's looks, and
// identifiers that name no skin.
#include "screens_fixture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ContentCounts.h"
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/SaveGameManager.h"
#include "game/core/User.h"
#include "game/effects/SoundController.h"
#include "game/screens/GUIManager.h"
#include "game/screens/ItemSkin.h"
#include "game/screens/StoreGUI.h"

#include <gmock/gmock.h>

namespace screens_test {
namespace {
using ::testing::HasSubstr;
using ::testing::SizeIs;
using ::testing::StartsWith;

// The tests launch the game, open the shop and then buy or select skins, either through StoreGUI
// with a text identifier or by clicking the page. Results are read back from the crystal count,
// the stored "gold" and "LevelsComplete" entries, the look of the page entries, the dot and the
// sounds played. The stored skin list holds one number per skin, in page order: 0 is locked, 1 is
// bought and 2 is worn. LookOf turns the parts of one entry into a Look and checks on the way that
// they agree.
enum class Look { Locked, Open, Selected };

class SkinStore : public ScreensTest {
protected:
    void SetUp() override {
        Launch();
        gui().OpenShop();
        Seconds(0.3);
    }
    // Returns the entry itself, not a copy, so tests can compare its address with what the game
    // holds. The index is not checked and must be from 0 to kSkinCount - 1.
    ItemSkin& Skin(int i) const { return *shop().listSkins[static_cast<std::size_t>(i)]; }
    // The look an entry shows, checked for consistency between its parts.
    Look LookOf(int i) const {
        const ItemSkin& s = Skin(i);
        const engine::Sprite& bg = s.bg_img->sprite;
        // The worn skin has a background of its own, so open means anything but the lock
        // background.
        const bool open = bg != s.lock_bg;
        EXPECT_EQ(s.isOpen, open) << i;
        EXPECT_EQ(s.skin_img->enabled(), open) << i;
        // The buy button is the inverse of the other two parts: it shows just while the skin is
        // locked.
        EXPECT_EQ(s.buy_btn->activeSelf(), !open) << i;
        return bg == s.select_bg ? Look::Selected : bg == s.open_bg ? Look::Open : Look::Locked;
    }
    // The default text tells a list that was never written from one that was saved.
    std::string SavedList() const { return store().GetString("LevelsComplete", "(absent)"); }
};

TEST_F(SkinStore, TheDefaultListWearsTheFirstSkinAndLocksTheRest) {
    EXPECT_EQ(LookOf(0), Look::Selected);
    for (int i = 1; i < content::kSkinCount; ++i) EXPECT_EQ(LookOf(i), Look::Locked) << i;
    EXPECT_EQ(TextOf("Canvas/Store/Cristals"), "x 0");
    // Opening the page shows the default list but does not write it.
    EXPECT_EQ(SavedList(), "(absent)");
}

TEST_F(SkinStore, ALotChargesItsPriceAndOpensItsEntryWithoutWearingIt) {
    // All four forms mean skin 4 for 50 crystals: empty pieces between underscores are skipped,
    // and pieces after the price are ignored.
    for (const char* lot : {"lot_4_50", "lot__4__50", "_lot_4_50_", "lot_4_50_extra"}) {
        // Exactly the price, so a balance equal to it is enough and 0 remains.
        core().set_user_cristals(50);
        // Locks the skin again, or the second round would be refused as already bought.
        saves().SaveSkins(4, SaveGameManager::kLocked);
        shop().BuySkin(lot);
        EXPECT_EQ(core().user_cristals(), 0) << lot;
        // The default of -1 tells a missing entry from a stored 0.
        EXPECT_EQ(store().GetInt("gold", -1), 0) << lot;
        EXPECT_EQ(TextOf("Canvas/Store/Cristals"), "x 0") << lot;
        EXPECT_EQ(TextOf("Canvas/PlayPanel/Cristals/Count"), "0") << lot;
        EXPECT_EQ(LookOf(4), Look::Open) << lot;
        EXPECT_EQ(LookOf(0), Look::Selected) << lot;
        EXPECT_THAT(SavedList(), StartsWith("2,0,0,0,1,0,")) << lot;
    }
}

TEST_F(SkinStore, TooFewCrystalsBuyNothing) {
    // One crystal below the price of 50.
    core().set_user_cristals(49);
    shop().BuySkin("lot_4_50");
    EXPECT_EQ(core().user_cristals(), 49);
    EXPECT_EQ(LookOf(4), Look::Locked);
    EXPECT_EQ(SavedList(), "(absent)");
}

TEST_F(SkinStore, TheBuyButtonOfAnEntryBuysThatEntry) {
    core().set_user_cristals(100);
    // The test names no price here: the 20 crystals come from the entry's own button.
    Click("Canvas/Store/Skins/Skin_3/Buy");
    EXPECT_EQ(core().user_cristals(), 100 - 20);
    EXPECT_EQ(LookOf(3), Look::Open);
    EXPECT_EQ(Played(&SoundController::menu_click_clip), 1);
}

// A kill between two separate commits would keep the crystals spent without the skin.
TEST_F(SkinStore, APurchaseCommitsItsCrystalsAndItsSkinInOneCommit) {
    core().set_user_cristals(100);
    std::vector<std::string> heard;
    store().SetWriteListener([&heard](engine::StoreWriteStage stage, const engine::StoreWrite& write) {
        // The key is copied into a string, so the record does not depend on how long the write
        // lives.
        heard.push_back((stage == engine::StoreWriteStage::Pending ? "pending " : "committed ") + std::string(write.key));
    });
    shop().BuySkin("lot_3_20");
    // The listener refers to the local list, so it is removed before that list goes out of scope.
    store().SetWriteListener({});
    // Both writes are pending before either is committed. Two separate commits would give
    // "committed gold" ahead of "pending LevelsComplete".
    EXPECT_EQ(heard, (std::vector<std::string>{"pending gold", "pending LevelsComplete", "committed gold",
                                               "committed LevelsComplete"}));
    EXPECT_EQ(store().GetInt("gold", -1), 80);
    EXPECT_THAT(SavedList(), StartsWith("2,0,0,1,0,"));
}

TEST_F(SkinStore, ASkinAlreadyBoughtIsNotSoldAgain) {
    core().set_user_cristals(100);
    shop().BuySkin("lot_0_5");  // the worn skin
    shop().BuySkin("lot_2_15");
    shop().BuySkin("lot_2_15");
    // One charge went through: 100 - 15 = 85. The worn skin and the repeated lot cost nothing.
    EXPECT_EQ(core().user_cristals(), 85);
    EXPECT_EQ(LookOf(0), Look::Selected);
    EXPECT_THAT(SavedList(), StartsWith("2,0,1,0,"));
}

TEST_F(SkinStore, SelectingDressesTheDotSavesAndPlaysEveryTime) {
    core().set_user_cristals(100);
    // The price is taken from the identifier: 25 here, while other tests buy the same skin for 50.
    shop().BuySkin("lot_4_25");
    Click("Canvas/Store/Skins/Skin_4");
    EXPECT_EQ(LookOf(4), Look::Selected);
    EXPECT_EQ(LookOf(0), Look::Open);
    EXPECT_EQ(generator().current_user_skin.get(), &Skin(4));
    EXPECT_EQ(generator().GetUser()->spr->sprite, Skin(4).skin_img->sprite);
    // Skin 0 falls from worn to bought, 2 to 1, as skin 4 rises from 1 to 2.
    EXPECT_THAT(SavedList(), StartsWith("1,0,0,0,2,0,"));
    EXPECT_EQ(Played(&SoundController::skin_select_clip), 1);

    // Saving the same list again would leave no trace, so it is deleted first; its return proves
    // the second save.
    store().DeleteKey("LevelsComplete");
    shop().SelectSkin("skin_4");
    EXPECT_EQ(LookOf(4), Look::Selected);
    EXPECT_THAT(SavedList(), StartsWith("1,0,0,0,2,0,")) << "saved again";
    EXPECT_EQ(Played(&SoundController::skin_select_clip), 2);
}

TEST_F(SkinStore, ALockedSkinCannotBeSelectedAndThePageStaysAsItWas) {
    shop().SelectSkin("skin_5");
    EXPECT_EQ(LookOf(0), Look::Selected);
    EXPECT_EQ(LookOf(5), Look::Locked);
    EXPECT_EQ(generator().current_user_skin.get(), &Skin(0));
    EXPECT_EQ(SavedList(), "(absent)");
    EXPECT_EQ(Played(&SoundController::skin_select_clip), 0);
}

TEST_F(SkinStore, APressAnywhereOnALockedTileBuysAsItsTagDoesAndAnOpenTileIsWorn) {
    core().set_user_cristals(100);
    Click("Canvas/Store/Skins/Skin_3/Picture");  // the tile's picture, not its price tag
    EXPECT_EQ(core().user_cristals(), 80);
    EXPECT_EQ(LookOf(3), Look::Open) << "bought, not worn";
    EXPECT_EQ(LookOf(0), Look::Selected);
    EXPECT_EQ(Played(&SoundController::skin_select_clip), 0);
    Seconds(0.6);
    Click("Canvas/Store/Skins/Skin_3");
    EXPECT_EQ(core().user_cristals(), 80) << "an open tile is not sold again";
    EXPECT_EQ(LookOf(3), Look::Selected);
    EXPECT_EQ(LookOf(0), Look::Open);
    EXPECT_EQ(generator().current_user_skin.get(), &Skin(3));
}

TEST_F(SkinStore, AnIdentifierThatNamesNoSkinChargesNothingSavesNothingAndSaysSo) {
    // More than any price in the cases, so a refusal cannot come from a lack of crystals.
    core().set_user_cristals(1000);
    // The cases cover missing parts, text that is not a number, trailing characters, signs,
    // numbers outside the list and one too large for an int. Doubled underscores are refused in
    // "skin__4", though a lot accepts them.
    struct Case {
        const char* id;
        bool lot;  // BuySkin, else SelectSkin
    } cases[] = {{"lot", true},        {"lot_x_5", true},  {"lot_4", true},       {"lot_4_x", true},
                 {"lot_4_5x", true},   {"lot_99_5", true}, {"lot_-1_5", true},    {"lot_4_-5", true},
                 {"lot_+4_5", true},   {"", true},         {"skin", false},       {"skin_x", false},
                 {"skin_30", false},   {"skin_-2", false}, {"skin_99999999999", false},
                 {"skin__4", false},   {"other_4", false}};
    for (const Case& c : cases) {
        // Drops the errors of earlier cases, so that the count of one belongs to this identifier.
        engine::Log::ClearRecorded();
        c.lot ? shop().BuySkin(c.id) : shop().SelectSkin(c.id);
        EXPECT_EQ(core().user_cristals(), 1000) << c.id;
        EXPECT_EQ(SavedList(), "(absent)") << c.id;
        EXPECT_THAT(LogLines(engine::LogLevel::Error), SizeIs(1)) << c.id;
        // A loop instead of an index, because the size check above does not stop the test when
        // there is no line.
        for (const std::string& line : LogLines(engine::LogLevel::Error))
            EXPECT_THAT(line, HasSubstr(std::string("\"") + c.id + "\"")) << c.id;
    }
    EXPECT_EQ(LookOf(0), Look::Selected);
    EXPECT_EQ(Played(&SoundController::skin_select_clip), 0);
}

TEST_F(SkinStore, SkinsAreFoundByTheirExactIdentifier) {
    EXPECT_EQ(shop().GetItemSkinAtID("skin_4").get(), &Skin(4));
    // The last skin: "skin_30" names none.
    EXPECT_EQ(shop().GetItemSkinAtID("skin_29").get(), &Skin(29));
    EXPECT_EQ(shop().GetItemSkinAtID("skin__4"), nullptr);
    EXPECT_EQ(shop().GetItemSkinAtID("Skin_4"), nullptr);
    EXPECT_EQ(shop().GetItemSkinAtID(""), nullptr);
}

TEST_F(SkinStore, ThePageIsRedrawnFromTheSavedListAtEveryOpening) {
    saves().SaveSkins(7, SaveGameManager::kBought);
    saves().SaveSkins(9, SaveGameManager::kWorn);
    core().set_user_cristals(12);
    // Writing to the saves does not touch an open page; the new looks appear at the next opening.
    EXPECT_EQ(LookOf(7), Look::Locked) << "not redrawn while open";
    gui().CloseShop();
    Seconds(0.5);
    gui().OpenShop();
    EXPECT_EQ(LookOf(7), Look::Open);
    EXPECT_EQ(LookOf(9), Look::Selected);
    // Saving skin 9 as worn leaves skin 0 merely bought, so one skin is worn at a time.
    EXPECT_EQ(LookOf(0), Look::Open);
    EXPECT_EQ(TextOf("Canvas/Store/Cristals"), "x 12");
}

}  // namespace
}  // namespace screens_test
