/*
 * Runs the offer to continue a finished run: a line drains while the player may pay or close.
 * Paying takes the crystals and resumes the run through GUIManager; closing, by call or by an
 * empty line, starts the fade to the game-over screen. Both ways set one shared flag, so an offer
 * has a single outcome.
 */
#include "game/screens/ContinueGUI.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Time.h"
#include "engine/ui/Image.h"
#include "game/core/GameCore.h"
#include "game/screens/GUIManager.h"
#include "game/screens/PlayGUI.h"

void ContinueGUI::InitContinue(bool _isLike) {
    isLike = _isLike;
    desc->sprite = isLike ? like_text : video_text;
    line->sprite = isLike ? like_line_time : video_line_time;
    btn->sprite = isLike ? like_btn : video_btn;
    // One offer, one time line: a line left from an earlier call stops here.
    StopAllRoutines();
    // Reset before the line starts, since a flag left from the last offer would make Close ignore
    // the line running out.
    isDone_ = false;
    StartRoutine(AnimateLine(), "AnimateLine");
}

engine::Routine ContinueGUI::AnimateLine() {
    isPause = false;
    // From 0.75 at 0.1 per second the line lasts 7.5 seconds, not counting time spent paused.
    line->SetFillAmount(kStartFill);
    for (;;) {
        if (line->fillAmount() <= 0.0f) {
            Close();
            co_return;
        }
        if (!isPause) line->SetFillAmount(line->fillAmount() - engine::Time::deltaTime() * kDrainPerSecond);
        co_await engine::NextFrame{};
    }
}

void ContinueGUI::ActionBtn() {
    if (isLike || isDone_) return;
    isPause = true;
    GameCore& core = GameCore::GetInstance();
    if (core.user_cristals() < kPrice) return;
    // Set before the payment: the button may be pressed again while the screen plays "hide", and a
    // second press must not charge twice.
    isDone_ = true;
    core.set_user_cristals(core.user_cristals() - kPrice);
    GUIManager& gui = GUIManager::GetInstance();
    gui.gui_playgame->UpdatePlayParams();
    gui.ContinueGame();
}

void ContinueGUI::Close() {
    // After a purchase or an earlier close, a further call must not start the game-over fade.
    if (isDone_) return;
    isDone_ = true;
    GUIManager::GetInstance().ShowFaderToGameOver();
    anim->SetTrigger("hide");
}

ENGINE_REGISTER(ContinueGUI, "ContinueGUI") {
    t.field("anim", &ContinueGUI::anim);
    t.field("video_text", &ContinueGUI::video_text);
    t.field("like_text", &ContinueGUI::like_text);
    t.field("video_line_time", &ContinueGUI::video_line_time);
    t.field("like_line_time", &ContinueGUI::like_line_time);
    t.field("video_btn", &ContinueGUI::video_btn);
    t.field("like_btn", &ContinueGUI::like_btn);
    t.field("desc", &ContinueGUI::desc);
    t.field("line", &ContinueGUI::line);
    t.field("btn", &ContinueGUI::btn);
    t.field("isLike", &ContinueGUI::isLike);
    t.field("isPause", &ContinueGUI::isPause);
    t.method("InitContinue", &ContinueGUI::InitContinue);
    t.method("ActionBtn", &ContinueGUI::ActionBtn);
    t.method("Close", &ContinueGUI::Close);
}
