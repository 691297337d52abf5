#pragma once
// The game-over screen: best and total score, the bar towards unlocking the next track block,
// progress bought with crystals, and the unlock itself at 100.
#include "engine/scene/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/screens/UiTypes.h"

#include <vector>

class ArrowAlphaEffect;

class GameOverGUI : public engine::Component {
public:
    static constexpr int kProgressPerPurchase = 25;
    static constexpr float kClickInterval = 0.5f;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Text> best_score_txt;
    engine::Ref<engine::Text> total_score_txt;
    engine::Ref<engine::Text> cristal_price_txt;
    engine::ObjectRef new_segment_txt;
    engine::ObjectRef finish_levels_txt;
    engine::Ref<ArrowAlphaEffect> circle_finish;
    engine::Ref<ArrowAlphaEffect> circle_unlock;
    engine::Ref<engine::RectTransform> line_tr;
    engine::Ref<engine::Image> maska_tr;
    engine::Ref<engine::Image> next_level_view;
    std::vector<engine::Sprite> listTracs;
    float lasctClickTimer = 0;
    // Over the fading picture after an unlock: the unlocked block in full colour, and the open
    // padlock in place of the closed one, until the bar is taken up again.
    engine::Ref<engine::Image> unlocked_view;
    engine::ObjectRef lock_open;

    void InitParams();
    void WaitForAnim();
    void MapOpenCristal();
    void MapOpenVideo();
    void MapOpenVideoRecive();

private:
    int GetActualPrice() const;
    // Every block of listTracs is unlocked: no more progress is taken.
    bool AllBlocksUnlocked() const;
    engine::Routine AnimateOpenBlock();
    engine::Routine AnimateToAlpha();
    // Shows the card of the block just unlocked (its picture, the open padlock) or the next locked one.
    void ShowUnlockedCard(int unlockedIndex);
    void ShowLockedCard();
};
