#pragma once
// One skin of the store: its entry's look, its picture, glow colour and trail, and its identifier.
#include "engine/core/Color.h"
#include "engine/scene/Template.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/screens/UiTypes.h"

#include <string>

class ItemSkin : public engine::Component {
public:
    engine::Ref<engine::Text> price_txt;
    engine::Ref<engine::Image> bg_img;
    engine::Ref<engine::Image> skin_img;
    engine::ObjectRef buy_btn;
    engine::Sprite lock_bg;
    engine::Sprite open_bg;
    engine::Sprite select_bg;
    engine::Template shleif_effect;
    engine::Color color_effect;
    std::string id_skin;
    bool isOpen = false;

    void Lock();
    void Open();
    void Select();
};
