#pragma once
// The skin store window: skins bought with crystals and selected, saved at once.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/screens/ItemSkin.h"
#include "game/screens/UiTypes.h"

#include <string>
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
};
