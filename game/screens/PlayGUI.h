#pragma once
// The play panel: score and crystal labels, the four animated panels, the like button with its
// rating request, and the hint shown while a run waits paused.
#include "engine/render/Sprite.h"
#include "engine/scene/Routine.h"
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
    // "Hold the dot to go on": shown while a run waits for the dot to be pressed again.
    engine::ObjectRef pause_hint;
    // The top panel's rating request (the like button and its question), and the notice shown
    // in its place when the store page could not be opened.
    engine::ObjectRef rating_request;
    engine::ObjectRef like_failed_txt;
    // The rating request is asked from this game-over of a launch on, or earlier at a new best.
    int ratingFromGameOver = 5;
    float likeFailedSeconds = 3.0f;

    void UpdatePlayParams();
    void LikeClick();
    void Change_ad_game();
    void RatingClick();
    // The game-over screen opens: decides whether the top panel asks for a rating this time.
    // `beatEarlierBest`: the run beat the best of an earlier run.
    void PrepareRatingRequest(bool beatEarlierBest);

    void Update() override;

private:
    engine::Routine ShowLikeFailed();
    // On a screen taller than 9:16 the panel's top edge comes down to where a 9:16 screen has it, so
    // that at the start the score, the crystal count and the top panel cover the stretch of track
    // they cover there, not the middle of the block above the start, where most blocks have walls;
    // the buttons anchored to the bottom stay at the bottom edge.
    void KeepTopRowOverTheStart();

    int gameOvers_ = 0;
    bool rated_ = false;  // the store page opened once: the request is not made again
};
