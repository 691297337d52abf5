#include "game/screens/PlayGUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/WebAddress.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"

#include <algorithm>
#include <string>

void PlayGUI::UpdatePlayParams() {
    const GameCore& core = GameCore::GetInstance();
    gui_play_score->text = std::to_string(core.user_score) + " m";
    gui_play_scistals->text = std::to_string(core.user_cristals());
}

void PlayGUI::LikeClick() {
    if (!engine::IsWebAddress(store_page_url, engine::WebSchemes::HttpsOnly)) {
        engine::Log::Error("LikeClick: the store page address \"{}\" is not an https: address", store_page_url);
        StartRoutine(ShowLikeFailed(), "ShowLikeFailed");
        return;
    }
    if (engine::Engine::Current().platform().OpenURL(store_page_url)) {
        rated_ = true;
        return;
    }
    StartRoutine(ShowLikeFailed(), "ShowLikeFailed");
}

engine::Routine PlayGUI::ShowLikeFailed() {
    if (!like_failed_txt) co_return;
    like_failed_txt->SetActive(true);
    if (rating_request) rating_request->SetActive(false);
    co_await engine::Wait{likeFailedSeconds};
    like_failed_txt->SetActive(false);
    if (rating_request) rating_request->SetActive(true);
}

void PlayGUI::PrepareRatingRequest(bool beatEarlierBest) {
    ++gameOvers_;
    StopAllRoutines();
    if (like_failed_txt) like_failed_txt->SetActive(false);
    if (rating_request) rating_request->SetActive(!rated_ && (gameOvers_ >= ratingFromGameOver || beatEarlierBest));
}

void PlayGUI::KeepTopRowOverTheStart() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Vector2 screen = engine::Canvas::CurrentScreenSize();
    const float height = engine::Canvas::ReferenceSize(screen).y;
    const engine::Rect safe = engine::Canvas::SafeArea(screen, engine::Canvas::CurrentSafeInsets());
    const float bandTop = (height + engine::Canvas::kReferenceHeight) / 2;
    const float lowered = std::max(0.0f, safe.y + safe.height - bandTop);
    if (rect->sizeDelta.y == -lowered) return;
    rect->sizeDelta.y = -lowered;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, -lowered / 2});
}

void PlayGUI::Update() {
    KeepTopRowOverTheStart();
    if (!pause_hint) return;
    const GameCore& core = GameCore::GetInstance();
    const bool paused = core.isGameLoaded && !core.isTake && (core.HasRunStarted() || core.isContinueGame);
    if (pause_hint->activeSelf() != paused) pause_hint->SetActive(paused);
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
    t.field("pause_hint", &PlayGUI::pause_hint);
    t.field("rating_request", &PlayGUI::rating_request);
    t.field("like_failed_txt", &PlayGUI::like_failed_txt);
    t.field("ratingFromGameOver", &PlayGUI::ratingFromGameOver);
    t.field("likeFailedSeconds", &PlayGUI::likeFailedSeconds);
    t.method("UpdatePlayParams", &PlayGUI::UpdatePlayParams);
    t.method("LikeClick", &PlayGUI::LikeClick);
    t.method("Change_ad_game", &PlayGUI::Change_ad_game);
    t.method("RatingClick", &PlayGUI::RatingClick);
}
