#pragma once
// The settings window and its sound switch.
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/screens/UiTypes.h"

class SettingGUI : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    engine::Sprite sound_off;
    engine::Sprite sound_on;
    engine::Ref<engine::Image> sound_img;

    void SoundClick();
    // Each opening shows the switch as the master volume stands (it may come from the last launch).
    void OnEnable() override;

private:
    void ShowSoundState();
};
