/*
 * Keeps the sound icon in step with the listener's volume: opening the window and pressing the
 * switch both end in ShowSoundState, which reads the volume and keeps no flag of its own.
 */
#include "game/screens/SettingGUI.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "game/effects/SoundController.h"

void SettingGUI::OnEnable() { ShowSoundState(); }

void SettingGUI::SoundClick() {
    SoundController::GetInstance().SoundSwitch();
    // Has to follow SoundSwitch, since the icon is chosen from the volume in force at this moment.
    ShowSoundState();
}

void SettingGUI::ShowSoundState() {
    // Only a volume of exactly 1 shows the on icon; 0.5 shows the off icon just as 0 does.
    sound_img->sprite = engine::AudioListener::volume() == 1.0f ? sound_on : sound_off;
}

ENGINE_REGISTER(SettingGUI, "SettingGUI") {
    t.field("anim", &SettingGUI::anim);
    t.field("sound_off", &SettingGUI::sound_off);
    t.field("sound_on", &SettingGUI::sound_on);
    t.field("sound_img", &SettingGUI::sound_img);
    t.method("SoundClick", &SettingGUI::SoundClick);
}
