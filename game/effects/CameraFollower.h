#pragma once
// Keeps its object over the target's x and y, so the background strip stays on screen while the
// camera climbs the track; the tiles scroll inside it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CameraFollower : public engine::Component {
public:
    engine::ObjectRef target;

    void Update() override;
};
