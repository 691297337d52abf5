#pragma once
// Bound to the end of a one-shot animation: destroys the object that played it.
#include "engine/scene/Component.h"

class AutoDestroy : public engine::Component {
public:
    void AnimFinish();
};
