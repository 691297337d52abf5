#pragma once
// The play panel: score and crystal labels, the four animated panels, and the like button.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/screens/UiTypes.h"

#include <string>

class PlayGUI : public engine::Component {
public:
    engine::Ref<engine::Text> gui_play_score;
    engine::Ref<engine::Text> gui_play_scistals;
    engine::Ref<engine::Animator> left_panel_anim;
    engine::Ref<engine::Animator> right_panel_anim;
    engine::Ref<engine::Animator> top_panel_anim;
    engine::Ref<engine::Animator> center_panel_anim;
    engine::Ref<engine::Image> advertisment_btn;
    engine::Sprite ad_gravelpop;
    engine::Sprite ad_stackle;
    engine::Sprite ad_brooklet;
    engine::Sprite ad_twistet;
    std::string ad_url;
    // The game's store page, opened by the like button; only an "https:" address is opened.
    std::string store_page_url;

    void UpdatePlayParams();
    void LikeClick();
    void Change_ad_game();
    void RatingClick();
};
