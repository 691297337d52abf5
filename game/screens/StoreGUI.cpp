/*
 * Draws the skin store from the saved statuses and the crystal count, and changes them when a skin
 * is bought or worn. Identifiers carry the skin's index in piece 1 and, for a lot, the price in
 * piece 2; SkinIndexOf checks the index before a purchase or a selection goes on. Buying decides
 * by the saved status, while selecting decides by each entry's isOpen, so InitTab has to draw the
 * page first for isOpen to match the saved list.
 */
#include "game/screens/StoreGUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/core/GeneratorLevel.h"
#include "game/core/SaveGameManager.h"
#include "game/core/User.h"
#include "game/effects/SoundController.h"
#include "game/screens/GUIManager.h"
#include "game/screens/IdPieces.h"
#include "game/screens/PlayGUI.h"

#include <optional>

namespace {
constexpr std::size_t kIndexPiece = 1;
constexpr std::size_t kPricePiece = 2;
}  // namespace

std::optional<std::size_t> StoreGUI::SkinIndexOf(const std::string& id, std::string_view operation,
                                                 std::string_view what) const {
    const auto index = screens::IdPieceNumber(id, kIndexPiece);
    const std::size_t saved = SaveGameManager::s_SaveGameManager->listDumpLevels.size();
    // The index must fit both lists, because BuySkin uses it on each without another check. With 6
    // entries and 4 saved statuses, "skin_4" is refused even though the page shows entry 4 as
    // locked. The sign is tested before the cast, which would turn -1 into a huge number.
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= listSkins.size() ||
        static_cast<std::size_t>(*index) >= saved) {
        engine::Log::Error("{}: the {} \"{}\" names no skin of the store", operation, what, id);
        return std::nullopt;
    }
    return static_cast<std::size_t>(*index);
}

void StoreGUI::InitTab() {
    tab_skins->SetActive(true);
    UpdateSkinsStore();
}

void StoreGUI::UpdateSkinsStore() {
    cistals_tab_skin->text = "x " + std::to_string(GameCore::GetInstance().user_cristals());
    const std::vector<int>& statuses = SaveGameManager::s_SaveGameManager->listDumpLevels;
    for (std::size_t i = 0; i < listSkins.size(); ++i) {
        // A skin the saved list does not reach is locked.
        const int status = i < statuses.size() ? statuses[i] : SaveGameManager::kLocked;
        ItemSkin& skin = *listSkins[i];
        // A status other than these three leaves the entry with the look it already had.
        if (status == SaveGameManager::kLocked)
            skin.Lock();
        else if (status == SaveGameManager::kBought)
            skin.Open();
        else if (status == SaveGameManager::kWorn)
            skin.Select();
    }
}

void StoreGUI::BuySkin(std::string _id_lot) {
    const auto index = SkinIndexOf(_id_lot, "BuySkin", "lot");
    // For "skin_3_50" this is 50; "skin_3" has no piece 2 and ends in the price error below. A
    // price of 0 is accepted.
    const auto price = screens::IdPieceNumber(_id_lot, kPricePiece);
    if (!index) return;
    if (!price || *price < 0) {
        engine::Log::Error("BuySkin: the lot \"{}\" has no valid price", _id_lot);
        return;
    }
    SaveGameManager& saves = *SaveGameManager::s_SaveGameManager;
    // A skin already bought is not sold again: that would charge for nothing and unwear it.
    if (saves.listDumpLevels[*index] != SaveGameManager::kLocked) return;
    GameCore& core = GameCore::GetInstance();
    // An exact amount is enough: 50 crystals pay a price of 50 and leave 0. With too few, the
    // method returns without a message and nothing has changed.
    if (core.user_cristals() < *price) return;
    {
        // The crystals spent and the skin bought land in one commit: a kill between two separate
        // writes would keep the crystals spent without the skin.
        const engine::Store::Group purchase{engine::Prefs::Get()};
        // The group lasts until the closing brace, so this write and SaveSkins both have to stay
        // inside the block. The play panel is refreshed after the new total is set, since it reads
        // that total back from GameCore.
        core.set_user_cristals(core.user_cristals() - *price);
        GUIManager::GetInstance().gui_playgame->UpdatePlayParams();
        listSkins[*index]->Open();
        saves.SaveSkins(static_cast<int>(*index), SaveGameManager::kBought);
    }
    // The store's own crystal label still shows the old total until this call, which also redraws
    // the entries from the saved statuses.
    UpdateSkinsStore();
}

void StoreGUI::SelectSkin(std::string _id_skin) {
    // Only validity matters here and the index is dropped. The entry is then looked up by its
    // whole text, so an identifier with a good index but different wording passes this check and
    // stops at the lookup.
    if (!SkinIndexOf(_id_skin, "SelectSkin", "skin")) return;
    // Only an open skin can be worn; pressing a locked one leaves the page as it is.
    const engine::Ref<ItemSkin> chosen = GetItemSkinAtID(_id_skin);
    if (!chosen) {
        engine::Log::Error("SelectSkin: no entry of the store has the identifier \"{}\"", _id_skin);
        return;
    }
    if (!chosen->isOpen) return;
    // The whole list is gone through so that the skin worn before falls back to the open look:
    // open entries with another identifier get Open, and closed ones are locked again.
    for (const engine::Ref<ItemSkin>& entry : listSkins) {
        ItemSkin& skin = *entry;
        if (skin.isOpen && skin.id_skin == _id_skin) {
            skin.Select();
            GeneratorLevel& generator = GeneratorLevel::GetInstance();
            generator.GetUser()->SetupSkin(_id_skin);
            generator.current_user_skin = entry;
            // Dereferencing without a check holds because skin.id_skin equals _id_skin, whose
            // piece 1 SkinIndexOf has already read as a valid index.
            SaveGameManager::s_SaveGameManager->SaveSkins(*screens::IdPieceNumber(skin.id_skin, kIndexPiece),
                                                          SaveGameManager::kWorn);
            PlaySound(SoundController::SKIN_SELECT);
        } else if (skin.isOpen) {
            skin.Open();
        } else {
            skin.Lock();
        }
    }
}

engine::Ref<ItemSkin> StoreGUI::GetItemSkinAtID(const std::string& _id_skin) const {
    for (const engine::Ref<ItemSkin>& skin : listSkins)
        if (skin && skin->id_skin == _id_skin) return skin;
    return nullptr;
}

ENGINE_REGISTER(StoreGUI, "StoreGUI") {
    t.field("anim", &StoreGUI::anim);
    t.field("tab_skins", &StoreGUI::tab_skins);
    t.field("cistals_tab_skin", &StoreGUI::cistals_tab_skin);
    t.field("listSkins", &StoreGUI::listSkins);
    t.method("InitTab", &StoreGUI::InitTab);
    t.method("BuySkin", &StoreGUI::BuySkin);
    t.method("SelectSkin", &StoreGUI::SelectSkin);
    t.method("GetItemSkinAtID", &StoreGUI::GetItemSkinAtID);
}
