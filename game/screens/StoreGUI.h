#pragma once
// The skin store window: skins bought with crystals and selected, saved at once.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/screens/ItemSkin.h"
#include "game/screens/UiTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class StoreGUI : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    engine::ObjectRef tab_skins;
    engine::Ref<engine::Text> cistals_tab_skin;
    std::vector<engine::Ref<ItemSkin>> listSkins;

    void InitTab();
    void BuySkin(std::string _id_lot);
    void SelectSkin(std::string _id_skin);
    // The first entry whose identifier is exactly this text, or none.
    engine::Ref<ItemSkin> GetItemSkinAtID(const std::string& _id_skin) const;

private:
    void UpdateSkinsStore();
    // The skin index in piece 1 of an identifier, when it names an entry and a saved status;
    // otherwise an error line naming the operation.
    std::optional<std::size_t> SkinIndexOf(const std::string& id, std::string_view operation,
                                           std::string_view what) const;
};
