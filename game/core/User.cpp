/*
 * Places the dot at a run's start height, dresses it from the store's skin entry and fades its
 * trail while it rests. InitUser sets the position and then calls SetupSkin, which recolours the
 * glow, swaps the body sprite and replaces the trail object. InitPause and InitMove flip one flag,
 * and Update reads it to drain the trail's alpha frame by frame. The position calls go through tr,
 * which Awake points at the object's own transform.
 */
#include "game/core/User.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Registry.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/GameCore.h"
#include "game/effects/UserEffect.h"
#include "game/screens/GUIManager.h"
#include "game/screens/ItemSkin.h"
#include "game/screens/StoreGUI.h"

ENGINE_REGISTER(User, "User") {
    t.field("effect_user", &User::effect_user);
    t.field("effect_1_rnd", &User::effect_1_rnd);
    t.field("effect_2_rnd", &User::effect_2_rnd);
    t.field("effect_3_rnd", &User::effect_3_rnd);
    t.field("effect_shleif", &User::effect_shleif);
    t.field("effect_expl_cristal", &User::effect_expl_cristal);
    t.field("tr", &User::tr);
    t.field("spr", &User::spr);
    t.method("InitUser", &User::InitUser);
    t.method("SetupSkin", &User::SetupSkin);
    t.method("InitPause", &User::InitPause);
    t.method("InitMove", &User::InitMove);
    t.method("SetPosUser", &User::SetPosUser);
    t.method("GetPosUser", &User::GetPosUser);
}

namespace {

// Start y for a run. BOTTOM and NONE leave the switch and share -5, as would a value outside the
// enumeration.
float RespawnHeight(GeneratorLevel::RespawnPosition resp) {
    switch (resp) {
        case GeneratorLevel::RespawnPosition::TOP: return 4.3f;
        case GeneratorLevel::RespawnPosition::CENTER: return -1.0f;
        case GeneratorLevel::RespawnPosition::BOTTOM:
        case GeneratorLevel::RespawnPosition::NONE: break;
    }
    return -5.0f;
}

}  // namespace

void User::Awake() { tr = &transform(); }

void User::InitUser(const std::string& _skin, GeneratorLevel::RespawnPosition _resp) {
    SetPosUser({0, RespawnHeight(_resp), 0});
    SetupSkin(_skin);
}

// The present look stays untouched when there is no GUI, no store or no item for the id, since all
// three checks come before the first change.
void User::SetupSkin(const std::string& _skin) {
    GUIManager* gui = engine::FindSingle<GUIManager>();
    StoreGUI* store = gui ? gui->gui_store.get() : nullptr;
    if (!store) return;
    const engine::Ref<ItemSkin> skin = store->GetItemSkinAtID(_skin);
    if (!skin) return;

    if (GeneratorLevel* generator = engine::FindSingle<GeneratorLevel>()) generator->current_user_skin = skin;
    for (const auto* glow : {&effect_1_rnd, &effect_2_rnd, &effect_3_rnd})
        if (*glow) (*glow)->color = skin->color_effect;
    if (effect_user) {
        const engine::Color& c = skin->color_effect;
        // The circle takes the skin's hue with alpha 0, so this assignment alone doesn't make it
        // visible.
        effect_user->circleColor = {c.r, c.g, c.b, 0};
    }
    if (spr && skin->skin_img) spr->sprite = skin->skin_img->sprite;

    engine::Scene& scene = gameObject().scene();
    // The old trail goes before the check for an empty name, so a skin without a trail also takes
    // off the previous one. The reset keeps Update and SetTrailAlpha from using the destroyed
    // effect.
    if (effect_shleif) scene.Destroy(effect_shleif->gameObject());
    effect_shleif.reset();
    if (skin->shleif_effect.empty()) return;
    engine::GameObject& trail = scene.Instantiate(skin->shleif_effect, {0, 0, 0}, {0, 0, 0});
    effect_shleif = trail.GetComponentInChildren<engine::ParticleSystem>(true);
    trail.SetParent(&gameObject());
    // Zeroed after the parenting, so the trail sits on the dot whatever local offset it had
    // before.
    trail.transform().localPosition = {0, 0, 0};
}

void User::InitPause() {
    isEffect_shleif_alpha = true;
    if (effect_user) effect_user->StartUserEffect();
}

void User::InitMove() {
    isEffect_shleif_alpha = false;
    if (effect_user) effect_user->EndUserEffect();
    SetTrailAlpha(1);
}

void User::Update() {
    if (!isEffect_shleif_alpha || !effect_shleif) return;
    // Alpha falls by the frame time, so a full trail fades in one second: at 0.02 s a frame, 1
    // becomes 0.98, then 0.96.
    const float alpha = effect_shleif->startColor.a - engine::Time::deltaTime();
    SetTrailAlpha(alpha);
    if (alpha <= 0) isEffect_shleif_alpha = false;
}

void User::SetTrailAlpha(float alpha) {
    if (effect_shleif) effect_shleif->startColor.a = alpha;
}

// The z passed in is ignored and the dot keeps its own depth, so the 0 from InitUser doesn't move
// it.
void User::SetPosUser(engine::Vector3 _Pos) { tr->SetPosition({_Pos.x, _Pos.y, tr->position().z}); }

engine::Vector3 User::GetPosUser() const { return tr->position(); }

void User::OnPressBegin() {
    if (GameCore* core = engine::FindSingle<GameCore>()) core->SetTouchUser(tr);
}

void User::OnPressEnd() {
    if (GameCore* core = engine::FindSingle<GameCore>()) core->SetTouchUser(nullptr);
}
