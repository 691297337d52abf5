#pragma once
// One stretch of track: its walls, the points where a crystal may appear, and whether it opens a
// run. Placing the block puts its one crystal on a point drawn at random.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <vector>

class LevelBlock : public engine::Component {
public:
    bool isStartBlock = false;
    int id_block = -1;  // the template number, the block's identity on the track
    std::vector<engine::Ref<engine::Transform>> listSpawnsCristals;
    std::vector<engine::ObjectRef> listCristals;  // crystals made here and not yet thrown away (collected ones hidden)

    void SetPosBlock(float _yPos);
    float GetPosBlock() const;
    void RespawnCristals();
    // Makes the block's crystal now, hidden under the block, so that placing the block during
    // play moves it instead of building one from its template.
    void PrepareCristal();
    // A collected crystal that a block made is hidden and kept for that block's next placement,
    // which shows it again instead of building one from the template. False (nothing done) for
    // any other object.
    static bool KeepCollected(engine::GameObject& cristal);

    void Awake() override;

private:
    engine::Ref<engine::Transform> tr;
};
