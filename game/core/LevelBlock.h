#pragma once
// One stretch of track: its walls, the points where a crystal may appear, and whether it opens a
// run. Placing the block renews its one crystal on a point drawn at random.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <vector>

class LevelBlock : public engine::Component {
public:
    bool isStartBlock = false;
    int id_block = -1;  // the template number, the block's identity on the track
    std::vector<engine::Ref<engine::Transform>> listSpawnsCristals;
    std::vector<engine::ObjectRef> listCristals;  // crystals made here and not yet thrown away

    void SetPosBlock(float _yPos);
    float GetPosBlock() const;
    void RespawnCristals();

    void Awake() override;

private:
    engine::Ref<engine::Transform> tr;
};
