// The stored skin list text ("LevelsComplete") as a launch reads it: whatever the store holds,
// every skin reads as locked, bought or worn, one skin of the store is worn and is the dot's, and
// the list the game writes back reads again as the same list.
#include "engine/store/Store.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/LaunchedGame.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/SaveGameManager.h"
#include "game/screens/StoreGUI.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kSkinsKey = "LevelsComplete";

// Checks the list a launch has just read, and gives the index of the skin the dot wears.
std::size_t CheckLoadedList(fuzz::LaunchedGame& game) {
    const std::vector<int>& list = game.saves().listDumpLevels;
    const auto& skins = game.shop().listSkins;
    FUZZ_CHECK(list.size() >= skins.size(), "%zu entries for %zu skins", list.size(), skins.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        FUZZ_CHECK(list[i] >= SaveGameManager::kLocked && list[i] <= SaveGameManager::kWorn,
                   "entry %zu holds %d", i, list[i]);
    const ItemSkin* worn = game.generator().current_user_skin.get();
    FUZZ_CHECK(worn != nullptr, "no skin is worn");
    for (std::size_t i = 0; i < skins.size(); ++i)
        if (skins[i].get() == worn) {
            FUZZ_CHECK(list[i] == SaveGameManager::kWorn, "the dot wears skin %zu, listed as %d", i, list[i]);
            return i;
        }
    FUZZ_CHECK(false, "the worn skin is none of the store's");
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LaunchedGame& game = fuzz::Game();
    game.generator().current_user_skin = nullptr;  // what this launch reads sets it again
    game.store().SetString(kSkinsKey, std::string_view(reinterpret_cast<const char*>(data), size));
    game.saves().LoadSaveSkins();
    const std::size_t wornIndex = CheckLoadedList(game);

    // Wearing the worn skin again writes the list; reading that back gives the same list, with the
    // one worn skin and every other worn entry as bought.
    std::vector<int> expected = game.saves().listDumpLevels;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (i != wornIndex && expected[i] == SaveGameManager::kWorn) expected[i] = SaveGameManager::kBought;
    game.saves().SaveSkins(static_cast<int>(wornIndex), SaveGameManager::kWorn);
    game.saves().LoadSaveSkins();
    FUZZ_CHECK(game.saves().listDumpLevels == expected, "the written list \"%s\" reads back otherwise",
               game.store().GetString(kSkinsKey).c_str());
    FUZZ_CHECK(CheckLoadedList(game) == wornIndex, "another skin is worn after the list was written");
    return 0;
}
