#include "game/screens/PlayGUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/WebAddress.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"

#include <string>

void PlayGUI::UpdatePlayParams() {
    const GameCore& core = GameCore::GetInstance();
    gui_play_score->text = std::to_string(core.user_score) + " m";
    gui_play_scistals->text = std::to_string(core.user_cristals());
}

void PlayGUI::LikeClick() {
    if (!engine::IsWebAddress(store_page_url, engine::WebSchemes::HttpsOnly)) {
        engine::Log::Error("LikeClick: the store page address \"{}\" is not an https: address", store_page_url);
        return;
    }
    engine::Engine::Current().platform().OpenURL(store_page_url);
}

void PlayGUI::Change_ad_game() {
    // The cross-promotion button keeps its picture.
}

void PlayGUI::RatingClick() {
    // Rating goes through the like button's store page.
}

ENGINE_REGISTER(PlayGUI, "PlayGUI") {
    t.field("gui_play_score", &PlayGUI::gui_play_score);
    t.field("gui_play_scistals", &PlayGUI::gui_play_scistals);
    t.field("left_panel_anim", &PlayGUI::left_panel_anim);
    t.field("right_panel_anim", &PlayGUI::right_panel_anim);
    t.field("top_panel_anim", &PlayGUI::top_panel_anim);
    t.field("center_panel_anim", &PlayGUI::center_panel_anim);
    t.field("advertisment_btn", &PlayGUI::advertisment_btn);
    t.field("ad_gravelpop", &PlayGUI::ad_gravelpop);
    t.field("ad_stackle", &PlayGUI::ad_stackle);
    t.field("ad_brooklet", &PlayGUI::ad_brooklet);
    t.field("ad_twistet", &PlayGUI::ad_twistet);
    t.field("ad_url", &PlayGUI::ad_url);
    t.field("store_page_url", &PlayGUI::store_page_url);
    t.method("UpdatePlayParams", &PlayGUI::UpdatePlayParams);
    t.method("LikeClick", &PlayGUI::LikeClick);
    t.method("Change_ad_game", &PlayGUI::Change_ad_game);
    t.method("RatingClick", &PlayGUI::RatingClick);
}
