#pragma once
// The continue offer: one continuation of the run for 5 crystals while a time line drains.
#include "engine/scene/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/screens/UiTypes.h"

class ContinueGUI : public engine::Component {
public:
    static constexpr int kPrice = 5;
    static constexpr float kStartFill = 0.75f;
    static constexpr float kDrainPerSecond = 0.1f;

    engine::Ref<engine::Animator> anim;
    engine::Sprite video_text;
    engine::Sprite like_text;
    engine::Sprite video_line_time;
    engine::Sprite like_line_time;
    engine::Sprite video_btn;
    engine::Sprite like_btn;
    engine::Ref<engine::Image> desc;
    engine::Ref<engine::Image> line;
    engine::Ref<engine::Image> btn;
    bool isLike = false;
    bool isPause = false;

    void InitContinue(bool _isLike);
    void ActionBtn();
    void Close();

private:
    engine::Routine AnimateLine();

    bool isDone_ = false;  // the offer was answered (continued or closed): later presses do nothing
};
