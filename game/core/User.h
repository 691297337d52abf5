#pragma once
// The player's dot: reports presses on itself to the game core, places itself when a run is laid
// out, wears the selected skin and switches its glow and trail between rest and motion.
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/GeneratorLevel.h"

#include <string>

namespace engine {
class ParticleSystem;
}
class UserEffect;

class User : public engine::Component {
public:
    engine::Ref<UserEffect> effect_user;
    engine::Ref<engine::SpriteRenderer> effect_1_rnd;
    engine::Ref<engine::SpriteRenderer> effect_2_rnd;
    engine::Ref<engine::SpriteRenderer> effect_3_rnd;
    engine::Ref<engine::ParticleSystem> effect_shleif;        // the trail; none without one
    engine::Ref<engine::ParticleSystem> effect_expl_cristal;  // played when a crystal is collected
    engine::Ref<engine::Transform> tr;
    engine::Ref<engine::SpriteRenderer> spr;  // the body

    void InitUser(const std::string& _skin, GeneratorLevel::RespawnPosition _resp);
    void SetupSkin(const std::string& _skin);
    void InitPause();
    void InitMove();
    void SetPosUser(engine::Vector3 _Pos);
    engine::Vector3 GetPosUser() const;

    void Awake() override;
    void Update() override;
    void OnPressBegin() override;
    void OnPressEnd() override;

private:
    void SetTrailAlpha(float alpha);

    bool isEffect_shleif_alpha = false;  // the trail is fading out
};
