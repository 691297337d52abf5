#pragma once
// Scrolls the two background tiles down while the track scrolls, wrapping the lower one above the
// other so the strip never ends. The game core switches it on and off.
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class BackgroundEffect : public engine::Component {
public:
    engine::ObjectRef bg_sprite_1;
    engine::ObjectRef bg_sprite_2;

    static BackgroundEffect& GetInstance() { return engine::Single<BackgroundEffect>(); }

    void DeactiveMoveBg();
    void ActiveMoveBg_Start();
    void ActiveMoveBg_Continue();
    // Tiles back to their starting places; scrolling stays as it is.
    void ToStartBg();

    void Awake() override;
    void Update() override;

private:
    static constexpr float kTileSpan = 14.6f;  // tile 2 stands this far above tile 1
    static constexpr float kWrapBelow = -2.0f;

    bool isMoveBgs = false;
    float speed_bg_move = 0.5f;
    engine::Ref<engine::Transform> tr_bg_1;
    engine::Ref<engine::Transform> tr_bg_2;
};
