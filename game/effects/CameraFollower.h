#pragma once
// Keeps its object over the target's x and y, so the background strip stays on screen while the
// camera climbs the track; the tiles scroll inside it. On a screen taller than 9:16, whose camera
// sees farther, the strip grows with the view so that it still covers it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CameraFollower : public engine::Component {
public:
    engine::ObjectRef target;

    void Update() override;
};
