#pragma once
// Bound to the end of a "hide" animation: hides the object that played it.
#include "engine/scene/Component.h"

class AnimationFinish : public engine::Component {
public:
    void AnimFinish();
};
